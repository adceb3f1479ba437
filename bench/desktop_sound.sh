#!/usr/bin/env bash
# What an open sound device costs while glance waits, thread by thread:
# at the main menu after start-up's beeps, and in an answer wait after a
# verdict, with SDL's disk audio driver (a device that takes every buffer
# it is given, as a sound card does; the samples go to /dev/null) and with
# no device at all (the dummy driver), SECONDS each.
#
# usage: bench/desktop_sound.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
. "$(dirname "$0")/desktop_common.sh"
seconds=${2:-30}

start_display
for device in disk dummy; do
    # shellcheck disable=SC2086
    start_glance "$build/glance" "$top/data" SDL_AUDIODRIVER=$device SDL_DISKAUDIOFILE=/dev/null ${GLANCE_BENCH_ENV:-}
    sleep 5
    echo "CPU at the main menu, audio driver $device, over ${seconds} s:"
    cpu_by_thread "$seconds"
    xdotool key 1  # Recognition Span
    sleep 3
    xdotool key a  # an answer: its verdict sounds, then the next answer wait
    sleep 3
    echo "CPU in an answer wait after a verdict, audio driver $device, over ${seconds} s:"
    cpu_by_thread "$seconds"
    stop_glance
done
