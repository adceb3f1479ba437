#!/usr/bin/env bash
# A run's history line lost to a full disk (strace answers its write with
# ENOSPC) is told in a message box on the desktop, with its cause; a key
# typed at the window while the box is up is dropped, not taken by the
# program (where it started another run), and the next lost line is said on
# standard error only.
#
# usage: message_box_test.sh GLANCE GLANCE_HEADLESS DATA_DIR
# Exits 77 (skipped) when Xvfb, xdotool, xwininfo or strace is missing.
set -uo pipefail

[ $# = 3 ] || { echo "usage: message_box_test.sh GLANCE GLANCE_HEADLESS DATA_DIR" >&2; exit 2; }
glance=$(realpath "$1") headless=$(realpath "$2") data=$(realpath "$3")

skip() {
    echo "SKIP: $*"
    exit 77
}
for tool in Xvfb xdotool xwininfo strace; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (Debian packages xvfb, xdotool, x11-utils, strace)"
done

work=$(mktemp -d)
xvfb_pid="" strace_pid=""
cleanup() {
    if [ -n "$strace_pid" ]; then
        for child in $(pgrep -P "$strace_pid"); do kill -9 "$child" 2>/dev/null; done
        kill -9 "$strace_pid" 2>/dev/null
    fi
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

die() {
    echo "FAIL: $*"
    [ -f "$work/play/glance.err" ] && sed 's/^/  glance: /' "$work/play/glance.err"
    exit 1
}

# Polls for up to $1 tenths of a second until the command succeeds.
wait_for() {
    local tenths=$1
    shift
    for _ in $(seq "$tenths"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
xvfb_pid=$!
wait_for 100 test -s "$work/display" || skip "Xvfb did not start: $(head -c 300 "$work/xvfb.err")"
export DISPLAY=":$(head -n1 "$work/display")"
export SDL_AUDIODRIVER=dummy
export XDG_CACHE_HOME="$work/cache"

# A play folder of one round a run, and a history of its header alone (so
# that the append opens history.csv by name, which strace can tell).
mkdir "$work/play"
cp "$data"/* "$work/play/"
cd "$work/play" || exit 1
awk '{ $10 = "1"; print }' "$data/setup.dat" >setup.dat
printf 'wait 50\nmouse 0 0\nkey 2\nkey 1\nkey 1\nmouse 0 0\nkey 7\n' | "$headless" >/dev/null 2>&1
[ -s history.csv ] || die "glance-headless wrote no history to take the header from"
head -n1 history.csv >header && mv header history.csv
awk '{ $10 = "1"; print }' "$data/setup.dat" >setup.dat

strace -f -qq -o /dev/null -P "$PWD/history.csv" -e trace=write -e inject=write:error=ENOSPC "$glance" \
    >glance.out 2>glance.err &
strace_pid=$!

# The program's window by its process; the box (shown by a process of its
# own, and not found by xdotool's search) is the top window called Glance.
glance_pid() { pgrep -P "$strace_pid" | head -n1; }
main_window() { xdotool search --all --pid "$(glance_pid)" --name '^Glance' 2>/dev/null | head -n1; }
box_window() { xwininfo -root -children 2>/dev/null | awk '$2 == "\"Glance\":" { print $1; exit }'; }
titled() { xdotool getwindowname "$(main_window)" 2>/dev/null | grep -q -- "$1"; }
main_up() { [ -n "$(main_window)" ]; }
box_up() { [ -n "$(box_window)" ]; }
box_gone() { [ -z "$(box_window)" ]; }
lost_lines() { grep -c 'this run is not in the history' glance.err; }
second_lost() { [ "$(lost_lines)" -ge 2 ]; }

wait_for 150 main_up || die "no window appeared"
main=$(main_window)
xdotool windowfocus --sync "$main" >/dev/null 2>&1 || true
xdotool mousemove 5 5
sleep 1
xdotool key 2
wait_for 100 titled 'Character' || die "the Character Recognition entry did not open"
xdotool key 1
sleep 2
# The answer ends the run of one round; the lost line brings the box.
for _ in 1 2 3; do
    xdotool key 1
    wait_for 100 box_up && break
done
box_up || die "no message box came for the lost line"
told='glance: This run could not be added to history.csv: No space left on device. Its scores are kept in setup.dat.'
grep -qxF "$told" glance.err || die "the box's words are not on standard error"

# A key for the window while the box is up, then OK.
xdotool key 2
sleep 0.5
box=$(box_window)
xdotool windowfocus --sync "$box" >/dev/null 2>&1 || true
xdotool key Return
wait_for 50 box_gone || {
    eval "$(xdotool getwindowgeometry --shell "$box")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 24)) click 1
    wait_for 50 box_gone
} || die "the box did not go with OK"
sleep 2
[ "$(lost_lines)" = 1 ] || die "a key typed at the box reached the program: $(lost_lines) lines lost"

# Another run's lost line: standard error only.
xdotool windowfocus --sync "$main" >/dev/null 2>&1 || true
xdotool mousemove 5 5
for _ in 1 2 3; do
    xdotool key 1
    wait_for 100 second_lost && break
done
[ "$(lost_lines)" -ge 2 ] || die "the second run did not end"
sleep 1
box_gone || die "a second box came for the second lost line"
[ "$(grep -cxF "$told" glance.err)" = 1 ] || die "the reader was told more than once"
echo "PASS: the lost line told once in a box, a key typed at the box dropped"
