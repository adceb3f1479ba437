#!/usr/bin/env bash
# Input latency of the real window under Xvfb: from a key press reaching the
# host to the end of presenting the first frame after it, for keys that
# change the screen (PgDn to the Score summary, a key back to the menu), at
# each window size given (the default window when none is).
# The host logs each latency when GLANCE_LATENCY_LOG names a file.
#
# usage: bench/desktop_latency.sh [BUILD_DIR] [PRESSES] [WxH...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$top/build}")
presses=${2:-100}
shift $(($# < 2 ? $# : 2))
. "$top/bench/desktop_common.sh"
need_tools

start_display
start_glance "$build/glance" "$top/data" SDL_AUDIODRIVER=dummy GLANCE_LATENCY_LOG="$work/latency.log" ${GLANCE_BENCH_ENV:-}
sleep 5
for size in "${@:-default}"; do
    if [ "$size" != default ]; then
        xdotool windowsize "$window" "${size%x*}" "${size#*x}"
        sleep 1
    fi
    : >"$work/latency.log"
    for _ in $(seq $((presses / 2))); do
        xdotool key Next
        sleep 0.25
        xdotool key space
        sleep 0.35
    done
    sleep 0.5
    sort -n "$work/latency.log" | awk -v size="$size" '
        { v[NR] = $1 / 1e6 }
        END {
            if (NR == 0) { print "no latencies logged"; exit 1 }
            p = int(NR * 0.95 + 0.999); if (p > NR) p = NR
            printf "key to presented frame at %s over %d keys: median %.2f ms, p95 %.2f ms, max %.2f ms\n",
                size, NR, v[int((NR + 1) / 2)], v[p], v[NR]
        }'
done
