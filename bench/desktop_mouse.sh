#!/usr/bin/env bash
# What moving the mouse over the real window costs under Xvfb: glance at the
# main menu (its arrow showing), the pointer moved 100 times a second in a
# circle over the picture, CPU time per second at two window sizes; then the
# process's threads and resident memory.
#
# usage: bench/desktop_mouse.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
. "$(dirname "$0")/desktop_common.sh"
seconds=${2:-10}

start_at_menu

# One xdotool run moves the pointer every 10 ms for SECONDS, round a circle
# within a w x h window.
moves() {
    awk -v w="$1" -v h="$2" -v n=$((seconds * 100)) 'BEGIN {
        for (i = 0; i < n; ++i) {
            a = i * 2 * 3.14159265 / 200
            printf "mousemove --window %s %d %d sleep 0.01 ", ENVIRON["window"], w / 2 + w / 3 * cos(a), h / 2 + h / 3 * sin(a)
        }
    }'
}

export window
for size in 640x480 1280x960; do
    w=${size%x*} h=${size#*x}
    xdotool windowsize "$window" "$w" "$h"
    sleep 1
    # shellcheck disable=SC2046
    xdotool $(moves "$w" "$h") &
    mover=$!
    sleep 0.5
    share=$(cpu_share $((seconds - 1)))
    wait "$mover"
    echo "moving the mouse at ${size}: ${share}% of one core over $((seconds - 1)) s"
done
threads=$(ls /proc/"$glance_pid"/task | wc -l)
rss=$(awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' /proc/"$glance_pid"/status)
echo "threads: ${threads}, resident memory: ${rss} MB"
