#!/usr/bin/env bash
# How soon the window appears: from starting glance to its window being
# mapped, under Xvfb, RUNS starts in a row on one display with a fresh cache
# folder (the first start asks GL where it draws and keeps the answer, the
# others read it), then as many with the software renderer asked for.
#
# usage: bench/desktop_start.sh [BUILD_DIR] [RUNS]
set -euo pipefail
. "$(dirname "$0")/desktop_common.sh"
runs=${2:-10}

start_display
mkdir -p "$work/play"
cp "$top/data"/* "$work/play/"

# One start: milliseconds until the window shows, then glance is stopped.
appears_after() {
    local started pid
    started=$(date +%s%N)
    (cd "$work/play" && exec env SDL_AUDIODRIVER=dummy XDG_CACHE_HOME="$work/cache" "$@" "$build/glance" \
        >/dev/null 2>&1) &
    pid=$!
    until xdotool search --onlyvisible --pid "$pid" --name '^Glance' >/dev/null 2>&1; do
        kill -0 "$pid" 2>/dev/null || { echo "glance ended before its window showed" >&2; exit 1; }
    done
    echo $((($(date +%s%N) - started) / 1000000))
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
}

summary() {
    sort -n | awk '{ v[NR] = $1 } END { printf "median %d ms, %d..%d ms over %d starts", v[int((NR + 1) / 2)], v[1], v[NR], NR }'
}

first=$(appears_after)
rest=$(for _ in $(seq 2 "$runs"); do appears_after; done | summary)
software=$(for _ in $(seq "$runs"); do appears_after SDL_RENDER_DRIVER=software; done | summary)
echo "window shown, first start (GL asked):  $first ms"
echo "window shown, later starts:            $rest"
echo "window shown, SDL_RENDER_DRIVER=software: $software"
