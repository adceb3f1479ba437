#!/usr/bin/env bash
# The real desktop window under Xvfb: the menu shows at 4:3 at two window
# sizes, key 7 and a click on the quit band save and quit (a click just beside
# the band does nothing), and closing the window (or destroying it from
# outside) saves, from a 640x480 screen; closed or stopped (SIGTERM, SIGHUP,
# SIGQUIT) inside a Reading guide topic, it leaves the topic file as it was;
# Alt+P opens the progress report, and with a history that is no plain file
# says why and goes on; the speaker, recorded through SDL's disk audio
# driver, sounds start-up's three beeps and every verdict at their pitches
# and lengths. The title names the reader and the exercise, and tells for a
# few seconds what Alt+S and Alt+P did; Ctrl+Q saves and quits. A second
# start in the same play folder is refused. A lost connection to the X
# server (the client killed, the server gone) saves.
#
# usage: window_test.sh GLANCE GLANCE_HEADLESS CLOSE_WINDOW DATA_DIR SOUND_RUNS
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
set -uo pipefail

[ $# = 5 ] || { echo "usage: window_test.sh GLANCE GLANCE_HEADLESS CLOSE_WINDOW DATA_DIR SOUND_RUNS" >&2; exit 2; }
glance=$(realpath "$1") headless=$(realpath "$2") close_window=$(realpath "$3") data=$(realpath "$4")
sound_runs=$(realpath "$5")

skip() {
    echo "SKIP: $*"
    exit 77
}
for tool in Xvfb xdotool xwininfo import convert compare; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (Debian packages xvfb, xdotool, x11-utils, imagemagick)"
done

work=$(mktemp -d)
xvfb_pid="" glance_pid=""
cleanup() {
    [ -n "$glance_pid" ] && kill "$glance_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
die() {
    echo "FAIL: $*"
    [ -f "$work/play/glance.err" ] && sed 's/^/  glance: /' "$work/play/glance.err"
    exit 1
}

# A display of our own; Xvfb picks a free number and tells it on fd 3.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || skip "Xvfb did not start: $(head -c 300 "$work/xvfb.err")"
export DISPLAY=":$(head -n1 "$work/display")"
export SDL_AUDIODRIVER=dummy
export XDG_CACHE_HOME="$work/cache"  # where glance keeps what it found of GL

# What the menu looks like, and setup.dat as the quit entry writes it.
mkdir "$work/ref"
cp "$data"/* "$work/ref/"
(cd "$work/ref" && printf 'wait 50\nmouse 0 0\nshot menu.png\nkey 7\n' | "$headless" >/dev/null 2>&1) ||
    die "glance-headless could not draw the menu"

# Starts glance in a fresh play folder whose setup.dat is laid out
# differently, so that a rewrite shows; with the NAME=VALUE settings given.
start_glance() {
    if [ -n "$glance_pid" ]; then
        kill "$glance_pid" 2>/dev/null
        wait "$glance_pid" 2>/dev/null
        glance_pid=""
    fi
    rm -rf "$work/play"
    mkdir "$work/play"
    cp "$data"/* "$work/play/"
    tr ' ' '\n' <"$data/setup.dat" >"$work/play/setup.dat"
    (cd "$work/play" && exec env "$@" "$glance" >glance.out 2>glance.err) &
    glance_pid=$!
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --all --onlyvisible --pid "$glance_pid" --name '^Glance' 2>/dev/null | head -n1)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || die "no window appeared"
    xdotool windowfocus --sync "$window" >/dev/null 2>&1 || true
}

# Window size and the 4:3 picture rectangle within it.
geometry() {
    eval "$(xwininfo -id "$window" | awk '/Width:/ {print "win_w=" $2} /Height:/ {print "win_h=" $2}')"
    if [ $((win_w * 3)) -ge $((win_h * 4)) ]; then
        pic_h=$win_h pic_w=$(((win_h * 8 + 3) / 6))
    else
        pic_w=$win_w pic_h=$(((win_w * 6 + 4) / 8))
    fi
    pic_x=$(((win_w - pic_w) / 2)) pic_y=$(((win_h - pic_h) / 2))
}

# How far the picture rectangle of the window is from the headless menu
# (normalised RMSE after shrinking it to 320x200).
menu_distance() {
    geometry
    import -window "$window" "$work/shot.png" 2>/dev/null || { echo 1; return; }
    convert "$work/shot.png" -crop "${pic_w}x${pic_h}+${pic_x}+${pic_y}" +repage -filter box -resize '320x200!' \
        "$work/small.png" 2>/dev/null || { echo 1; return; }
    compare -metric RMSE "$work/small.png" "$work/ref/menu.png" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p'
}

close_enough() { awk -v d="$1" 'BEGIN { exit !(d != "" && d < 0.05) }'; }

wait_for_menu() {
    local d=1
    for _ in $(seq 60); do
        d=$(menu_distance)
        close_enough "$d" && return 0
        sleep 0.5
    done
    fail "$1: the window does not show the menu picture at 4:3 (distance $d)"
    cp "$work/shot.png" "$work/failed-$1.png" 2>/dev/null
    return 1
}

# Nothing but black beside the picture.
bars_are_black() {
    local left=$pic_x right=$((win_w - pic_x - pic_w)) top=$pic_y bottom=$((win_h - pic_y - pic_h)) most
    for crop in "${left}x${win_h}+0+0" "${right}x${win_h}+$((pic_x + pic_w))+0" "${win_w}x${top}+0+0" \
        "${win_w}x${bottom}+0+$((pic_y + pic_h))"; do
        case $crop in 0x* | *x0+*) continue ;; esac
        most=$(convert "$work/shot.png" -crop "$crop" +repage -format '%[fx:maxima]' info: 2>/dev/null)
        [ "$most" = 0 ] || fail "$1: the bars beside the picture are not black ($crop: $most)"
    done
}

# Waits for glance to end: `ended` becomes its exit status, or "running"
# after the timeout (tenths of a second).
wait_for_end() {
    ended=running
    for _ in $(seq "${1:-100}"); do
        if ! kill -0 "$glance_pid" 2>/dev/null; then
            wait "$glance_pid"
            ended=$?
            glance_pid=""
            return
        fi
        sleep 0.1
    done
}

check_saved() {
    wait_for_end
    if [ "$ended" != 0 ]; then
        fail "$1: glance ended with $ended, not 0"
        return 1
    fi
    if ! cmp -s "$work/play/setup.dat" "$work/ref/setup.dat"; then
        fail "$1: setup.dat was not written as the quit entry writes it"
        return 1
    fi
}

# A click at the middle of a 320x200 pixel of the picture.
click_pixel() {
    geometry
    local x=$(((pic_x * 640 + (2 * $1 + 1) * pic_w) / 640)) y=$(((pic_y * 400 + (2 * $2 + 1) * pic_h) / 400))
    xdotool mousemove --window "$window" "$x" "$y" click 1
}

# 1. The menu at the default size and pillarboxed; key 7 quits.
start_glance
# The pointer into the picture's corner, where its arrow hides all but its tip.
geometry
xdotool mousemove --window "$window" 0 $((win_h - 1))
wait_for_menu default && geometry && echo "ok: the menu at ${win_w}x${win_h}"
[ $((win_w * 3)) = $((win_h * 4)) ] || fail "the default window is not 4:3: ${win_w}x${win_h}"
# The first start asked GL where it draws and kept the answer for this X server.
if grep -q "^[cg?] .* /tmp/.X11-unix/X${DISPLAY#:} " "$XDG_CACHE_HOME/glance/renderer" 2>/dev/null; then
    echo "ok: the GL answer is kept for this display ($(cut -c1 "$XDG_CACHE_HOME/glance/renderer"))"
else
    fail "no GL answer kept for this display: $(cat "$XDG_CACHE_HOME/glance/renderer" 2>&1)"
fi
xdotool windowsize "$window" 1200 700
sleep 0.3
wait_for_menu pillarbox && geometry && echo "ok: the menu at ${win_w}x${win_h}, pillarboxed"
[ "$win_w" = 1200 ] || fail "the window did not take the new size (${win_w}x${win_h})"
bars_are_black pillarbox
xdotool windowsize "$window" 700 900
sleep 0.3
wait_for_menu letterbox && geometry && echo "ok: the menu at ${win_w}x${win_h}, letterboxed"
bars_are_black letterbox
xdotool windowfocus --sync "$window" >/dev/null 2>&1
xdotool key 7
check_saved "key 7" && echo "ok: key 7 saved and quit"

# 2. A click just beside the quit band does nothing; one on it quits. The
# band needs mouse x below 206: pixel column 102 is in it, 103 is not.
start_glance
wait_for_menu "click run" >/dev/null
click_pixel 103 183
wait_for_end 10
[ "$ended" = running ] || fail "a click beside the quit band ended the program"
click_pixel 102 183
check_saved "quit band" && echo "ok: a click on the quit band saved and quit, one beside it did nothing"

# 3. Closing the window on the 640x480 Score summary saves and ends.
start_glance
wait_for_menu "close run" >/dev/null
xdotool key Next
sleep 1
"$close_window" "$window"
check_saved "close" && echo "ok: closing the window saved and ended"

# 4. Closing the window, or SIGTERM, SIGHUP, SIGQUIT, while a guide topic is open:
# saved, and the topic file is back to its own mode, no longer read-only.
for how in close SIGTERM SIGHUP SIGQUIT; do
    start_glance
    chmod 0664 "$work/play/readint1.txt"
    wait_for_menu "guide $how" >/dev/null
    xdotool key 5
    sleep 1
    xdotool key 1
    for _ in $(seq 50); do
        [ "$(stat -c %a "$work/play/readint1.txt")" = 444 ] && break
        sleep 0.1
    done
    [ "$(stat -c %a "$work/play/readint1.txt")" = 444 ] || fail "guide $how: the topic did not open"
    if [ "$how" = close ]; then "$close_window" "$window"; else kill -s "${how#SIG}" "$glance_pid"; fi
    check_saved "guide $how" &&
        if [ "$(stat -c %a "$work/play/readint1.txt")" = 664 ]; then
            echo "ok: $how inside a guide topic saved and left readint1.txt as it was"
        else
            fail "guide $how: readint1.txt is left with mode $(stat -c %a "$work/play/readint1.txt")"
        fi
done

# 5. The window destroyed from outside (as a crashing compositor may) saves
# and ends as a close does.
start_glance
wait_for_menu "destroy run" >/dev/null
xdotool key Next
sleep 1
xdotool windowclose "$window"
check_saved "destroyed" && echo "ok: a window destroyed from outside saved and ended"

# 6. Alt+P writes the progress report into the play folder and opens it with
# xdg-open (here one that notes what it was asked to open); closing the
# window in the middle of a run keeps the run in the history.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "$1" >>"%s/opened"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"
start_glance
wait_for_menu "progress run" >/dev/null
xdotool key 1
sleep 1
xdotool key a
sleep 0.5
xdotool key alt+p
for _ in $(seq 50); do
    [ -s "$work/opened" ] && break
    sleep 0.1
done
if [ "$(cat "$work/opened" 2>/dev/null)" = "$work/play/progress.html" ] && grep -q '<svg\|No runs' "$work/play/progress.html" &&
    grep -q 'Progress report .*progress.html' "$work/play/glance.err"; then
    echo "ok: Alt+P wrote the progress report, opened it and said where"
    [[ $(xdotool getwindowname "$window") == "Glance - reader 1 - Recognition Span - Progress report $work/play/progress.html"* ]] ||
        fail "Alt+P: the title does not say where the report is: $(xdotool getwindowname "$window")"
else
    fail "Alt+P: no report opened ($(cat "$work/opened" 2>/dev/null))"
fi
"$close_window" "$window"
wait_for_end
if [ "$ended" = 0 ] && [ "$(grep -c ',1,0,"Recognition Span, 1 letter",1,' "$work/play/history.csv" 2>/dev/null)" = 1 ]; then
    echo "ok: closing the window during a run kept the run in history.csv"
else
    fail "closing during a run: glance ended with $ended; history: $(cat "$work/play/history.csv" 2>/dev/null)"
fi

# 7. The title names the reader, and the exercise while one runs; Alt+S says
# for a few seconds where the picture went; Ctrl+Q saves and quits.
title() { xdotool getwindowname "$window" 2>/dev/null; }
wait_for_title() {
    for _ in $(seq "${2:-50}"); do
        [[ $(title) == $1 ]] && return 0
        sleep 0.1
    done
    return 1
}
export XDG_PICTURES_DIR="$work/pictures"
start_glance
wait_for_menu "title run" >/dev/null
wait_for_title "Glance - reader 1" || fail "title at the menu: '$(title)'"
xdotool key alt+s
if wait_for_title "Glance - reader 1 - the screen is saved in $work/pictures/glance-*.png" &&
    wait_for_title "Glance - reader 1" 100; then
    echo "ok: Alt+S said in the title for a few seconds where the picture went"
else
    fail "Alt+S: title '$(title)'"
fi
xdotool key 1
if wait_for_title "Glance - reader 1 - Recognition Span"; then
    echo "ok: the title names the reader, and the exercise while it runs"
else
    fail "title during Recognition Span: '$(title)'"
fi
xdotool key ctrl+q
check_saved "Ctrl+Q" && echo "ok: Ctrl+Q saved and quit"

# 8. A second start in the same play folder, by glance or by glance-launch,
# says that Glance runs there (on standard error and in a message box), ends
# with status 1 and touches no file: the launcher neither seeds the folder
# nor gives a read-only topic its write bit back.
start_glance
wait_for_menu "second start" >/dev/null
launch="$(dirname "$glance")/glance-launch"
ln -sfn "$work/play" "$work/glance"
chmod 0444 "$work/play/readint2.txt"
echo "changed" >>"$work/play/easy.txt"
for how in glance glance-launch; do
    before=$(cd "$work/play" && ls -l --time-style=+%s.%N)
    if [ "$how" = glance ]; then
        (cd "$work/play" && exec "$glance" >"$work/second.out" 2>"$work/second.err") &
    else
        (cd "$work" && XDG_DATA_HOME="$work" exec sh "$launch" >"$work/second.out" 2>"$work/second.err") &
    fi
    second_pid=$!
    box=""
    for _ in $(seq 50); do
        # The box's name is not one xdotool's search reads.
        box=$(xwininfo -root -tree | awk '$2 == "\"Glance\":" {print $1; exit}')
        [ -n "$box" ] && break
        sleep 0.1
    done
    [ -n "$box" ] && xdotool windowfocus --sync "$box" key Return >/dev/null 2>&1
    second_status=running
    for _ in $(seq 50); do
        kill -0 "$second_pid" 2>/dev/null || { wait "$second_pid"; second_status=$?; break; }
        sleep 0.1
    done
    [ "$second_status" = running ] && kill "$second_pid" 2>/dev/null
    if [ "$second_status" = 1 ] && [ -n "$box" ] &&
        grep -q "Glance is already running with the play folder $work/play" "$work/second.err" &&
        [ "$(cd "$work/play" && ls -l --time-style=+%s.%N)" = "$before" ] && kill -0 "$glance_pid" 2>/dev/null; then
        echo "ok: a second start by $how in the play folder was refused and touched nothing"
    else
        fail "second start by $how: status $second_status, box '$box', said: $(cat "$work/second.err")"
    fi
done
chmod 0644 "$work/play/readint2.txt"
xdotool windowfocus --sync "$window" key 7 >/dev/null 2>&1
check_saved "after the second start"

# 9. The X connection lost: the client killed by the server (and, last of
# all, the server itself gone). Each saves and ends with status 0.
start_glance
wait_for_menu "windowkill" >/dev/null
xdotool key Next
sleep 1
xdotool windowkill "$window"
check_saved "windowkill" && grep -q "connection to the display was lost" "$work/play/glance.err" &&
    echo "ok: the X connection killed: saved and ended"
# 10. A history.csv that is no plain file (a FIFO, a folder) gives no report
# and says why; the window goes on, and its quit entry saves.
for kind in fifo folder; do
    start_glance
    if [ "$kind" = fifo ]; then mkfifo "$work/play/history.csv"; else mkdir "$work/play/history.csv"; fi
    wait_for_menu "$kind history" >/dev/null
    xdotool key alt+p
    for _ in $(seq 50); do
        grep -q 'No progress report' "$work/play/glance.err" && break
        sleep 0.1
    done
    xdotool key 7
    if grep -q 'No progress report: history.csv is ' "$work/play/glance.err" && check_saved "$kind history"; then
        echo "ok: Alt+P with a $kind named history.csv said why, and the window went on and saved"
    else
        fail "Alt+P with a $kind history: $(tail -n 2 "$work/play/glance.err")"
    fi
done

# 11. The speaker, recorded by SDL's disk audio driver (32-bit float mono at
# 48 kHz): start-up's three beeps one after another at 6.0, 5.2 and 6.0 kHz,
# then a verdict for each answer of Recognition Span, two of them typed
# together; every tone at least 70 ms (start-up's at least 60 ms). On a
# French keyboard the first two answers are its e acute and c cedilla, which
# reach the program (as code page 437's 82h and 87h) and are judged.
french=""
if command -v setxkbmap >/dev/null 2>&1 && setxkbmap fr 2>/dev/null; then french=yes; fi
start_glance SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw"
wait_for_menu "sound run" >/dev/null
xdotool key 1
sleep 1.5
answers=(a b c)
[ -n "$french" ] && answers=(eacute ccedilla a b c)
for answer in "${answers[@]}"; do
    xdotool key "$answer"
    sleep 0.5
done
xdotool key d e
sleep 0.5
"$close_window" "$window"
wait_for_end
[ -n "$french" ] && setxkbmap us
"$sound_runs" "$work/sound.raw" 48000 >"$work/sound.runs"
runs=$(awk '{ printf "%s%.0f ms %.0f Hz", (NR > 1 ? ", " : ""), $2, $3 }' "$work/sound.runs")
verdicts=$((${#answers[@]} + 2))
if awk -v verdicts="$verdicts" 'function near(a, b) { return a > b * 0.98 && a < b * 1.02 }
        NR == 1 && !(near($3, 6026) && $2 >= 60) { bad = 1 }
        NR == 2 && !(near($3, 5165) && $2 >= 60) { bad = 1 }
        NR == 3 && !(near($3, 6026) && $2 >= 60) { bad = 1 }
        NR > 3 && !((near($3, 6026) || near($3, 3013)) && $2 >= 70) { bad = 1 }
        END { exit (bad || NR < 3 + verdicts) }' "$work/sound.runs"; then
    echo "ok: the speaker sounded start-up's three beeps and $verdicts verdicts${french:+ (two of them French letters)}: $runs"
else
    fail "the speaker's recording does not hold three beeps and $verdicts verdicts${french:+ (two of them French letters)}: $runs"
fi

# 12. Last, as it takes the display away: the X server gone.
start_glance
wait_for_menu "server gone" >/dev/null
xdotool key Next
sleep 1
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null
xvfb_pid=""
check_saved "X server gone" && echo "ok: the X server gone: saved and ended"

if [ "$failures" -gt 0 ]; then
    [ -f "$work/play/glance.err" ] && sed 's/^/  glance: /' "$work/play/glance.err"
    echo "$failures check(s) failed"
    exit 1
fi
echo "all desktop window checks passed"
