#!/usr/bin/env bash
# Input latency of the real window under Xvfb: from a key press reaching the
# host to the end of presenting the first frame after it, for keys that
# change the screen (PgDn to the Score summary, a key back to the menu), at
# each window size given (the default window when none is).
# The host logs each latency, with the size of the screen shown, when
# GLANCE_LATENCY_LOG names a file.
#
# usage: bench/desktop_latency.sh [BUILD_DIR] [PRESSES] [WxH...]
set -euo pipefail
. "$(dirname "$0")/desktop_common.sh"
presses=${2:-100}
shift $(($# < 2 ? $# : 2))

start_at_menu GLANCE_LATENCY_LOG="$work/latency.log"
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
    # All keys, then the keys to each screen (the menu's 320x200, the
    # Score summary's 640x480) on their own.
    for screen in all $(awk '{ print $2 }' "$work/latency.log" | sort -u); do
        awk -v screen="$screen" '$2 == screen || screen == "all" { print $1 }' "$work/latency.log" | sort -n |
            awk -v size="$size" -v screen="$screen" '
            { v[NR] = $1 / 1e6 }
            END {
                if (NR == 0) { print "no latencies logged"; exit 1 }
                p = int(NR * 0.95 + 0.999); if (p > NR) p = NR
                printf "key to presented frame at %s, %s screens, over %d keys: median %.2f ms, p95 %.2f ms, max %.2f ms\n",
                    size, screen, NR, v[int((NR + 1) / 2)], v[p], v[NR]
            }'
    done
done
