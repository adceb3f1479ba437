#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-asan and runs it. Any sanitizer report fails the run, also one from
# a glance-headless that a scenario test started and whose status it did not
# look at: every report is written to build-asan/sanitizer-logs/ as well.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(pwd)/build-asan
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLANCE_SANITIZE=ON \
    -DGLANCE_DESKTOP=OFF -DGLANCE_BENCH=OFF -DGLANCE_TOOLS=ON >/dev/null
cmake --build "$build" -j "$jobs"

logs=$build/sanitizer-logs
rm -rf "$logs"
mkdir -p "$logs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:log_path=$logs/asan"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$logs/ubsan"
status=0
ctest --test-dir "$build" --output-on-failure -j "$jobs" || status=$?
if compgen -G "$logs/*" >/dev/null; then
    echo "sanitizer reports:" >&2
    cat "$logs"/* >&2
    status=1
fi
exit $status
