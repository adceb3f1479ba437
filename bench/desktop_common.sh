# Shared by the desktop benchmarks: a private Xvfb display and glance running
# in a fresh play folder on it. Source it first, with the benchmark's
# arguments still in place: it sets $top (the source tree) and $build (the
# first argument, else build/), and ends the run with 77 where Xvfb or
# xdotool is missing. Then call start_at_menu (or start_display and
# start_glance); everything is stopped on exit.

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath "${1:-$top/build}")
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed (Debian: xvfb, xdotool)" >&2; exit 77; }
done

work=$(mktemp -d)
xvfb_pid="" glance_pid=""
stop_all() {
    [ -n "$glance_pid" ] && kill "$glance_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap stop_all EXIT


start_display() {
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(head -n1 "$work/display")"
}

# start_glance GLANCE DATA_DIR [ENV=VALUE...]
start_glance() {
    local glance=$1 data=$2
    shift 2
    mkdir -p "$work/play"
    cp "$data"/* "$work/play/"
    (cd "$work/play" && exec env XDG_CACHE_HOME="$work/cache" "$@" "$glance" >glance.out 2>glance.err) &
    glance_pid=$!
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --all --onlyvisible --pid "$glance_pid" --name '^Glance( - |$)' 2>/dev/null | head -n1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "no glance window" >&2; cat "$work/play/glance.err" >&2; exit 1; }
    xdotool windowfocus --sync "$window" >/dev/null 2>&1 || true
}

# start_at_menu [ENV=VALUE...]: build/glance on its own display, silent, with
# GLANCE_BENCH_ENV's settings too, waiting at the main menu (past the
# title's 2.75 s).
start_at_menu() {
    start_display
    # shellcheck disable=SC2086
    start_glance "$build/glance" "$top/data" SDL_AUDIODRIVER=dummy "$@" ${GLANCE_BENCH_ENV:-}
    sleep 5
}

# CPU time of glance so far, all threads, in nanoseconds.
cpu_ns() {
    local total=0 used
    for stat in /proc/"$glance_pid"/task/*/schedstat; do
        read -r used _ <"$stat" && total=$((total + used))
    done
    echo "$total"
}

# cpu_share SECONDS: the share of one core glance uses over that time, in percent.
cpu_share() {
    local before after
    before=$(cpu_ns)
    sleep "$1"
    after=$(cpu_ns)
    awk -v d=$((after - before)) -v s="$1" 'BEGIN { printf "%.3f", d / (s * 1e9) * 100 }'
}

# cpu_by_thread SECONDS: the share of one core each thread of glance uses
# over that time, in percent, a line each ("name share"), and the total.
cpu_by_thread() {
    local before=() after=() names=() i total=0 used
    local tasks=(/proc/"$glance_pid"/task/*)
    for i in "${!tasks[@]}"; do
        names[i]=$(cat "${tasks[i]}/comm" 2>/dev/null || echo gone)
        read -r used _ <"${tasks[i]}/schedstat" 2>/dev/null || used=0
        before[i]=$used
    done
    sleep "$1"
    for i in "${!tasks[@]}"; do
        read -r used _ <"${tasks[i]}/schedstat" 2>/dev/null || used=${before[i]}
        after[i]=$used
        total=$((total + after[i] - before[i]))
        awk -v n="${names[i]}" -v d=$((after[i] - before[i])) -v s="$1" 'BEGIN { printf "  %-14s %.3f%%\n", n, d / (s * 1e9) * 100 }'
    done
    awk -v d="$total" -v s="$1" 'BEGIN { printf "  %-14s %.3f%%\n", "all", d / (s * 1e9) * 100 }'
}

stop_glance() {
    [ -n "$glance_pid" ] && kill "$glance_pid" 2>/dev/null
    [ -n "$glance_pid" ] && wait "$glance_pid" 2>/dev/null
    glance_pid=""
    rm -rf "$work/play"
}
