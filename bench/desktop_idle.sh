#!/usr/bin/env bash
# Idle CPU of the real window under Xvfb: glance waiting at the main menu and
# in an answer wait of Recognition Span, CPU time per second over 30 s each.
#
# usage: bench/desktop_idle.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
. "$(dirname "$0")/desktop_common.sh"
seconds=${2:-30}

start_at_menu
menu=$(cpu_share "$seconds")
xdotool key 1  # Recognition Span: its first answer wait
sleep 3
answer=$(cpu_share "$seconds")
echo "idle CPU at the main menu:      ${menu}% of one core over ${seconds} s"
echo "idle CPU in an answer wait:     ${answer}% of one core over ${seconds} s"
