#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz and runs each one for a
# bounded time from its committed corpus (fuzz/corpus/<target>/). A crash, a
# leak, a sanitizer report or a hang fails the run; the input that caused it
# is kept in build-fuzz/fuzz-artifacts/.
#
#   fuzz/run-all.sh [SECONDS] [TARGET...]    SECONDS per target, 60 by default
#   FUZZ_JOBS=N fuzz/run-all.sh 900          N fuzzing processes per target
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
seconds=${1:-60}
shift || true
jobs=${FUZZ_JOBS:-1}
build=$top/build-fuzz

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
CC=clang CXX=clang++ cmake -S . -B "$build" "${generator[@]}" -DGLANCE_FUZZ=ON \
    -DGLANCE_DESKTOP=OFF -DGLANCE_BENCH=OFF -DGLANCE_TESTS=OFF -DGLANCE_TOOLS=OFF >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target fuzz_targets

targets=("$@")
if ((${#targets[@]} == 0)); then
    for t in "$build"/fuzz/fuzz_*; do [ -x "$t" ] && targets+=("$(basename "$t")"); done
fi

mkdir -p "$build/fuzz-artifacts"
failed=0
for target in "${targets[@]}"; do
    work=$build/fuzz-corpus/$target
    logs=$build/fuzz-logs/$target
    rm -rf "$logs"
    mkdir -p "$work" "$logs"
    options=(-max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1
             -artifact_prefix="$build/fuzz-artifacts/$target-")
    # Parallel processes share the corpus folder; each writes fuzz-N.log.
    ((jobs > 1)) && options+=(-jobs="$jobs" -workers="$jobs")
    echo "== $target: ${seconds}s, $jobs process(es)" >&2
    status=0
    # New inputs go to the first folder; the committed corpus is only read.
    (cd "$logs" && exec "$build/fuzz/$target" "${options[@]}" "$work" "$top/fuzz/corpus/$target" >run.log 2>&1) ||
        status=$?
    # With parallel processes run.log repeats what each fuzz-N.log says.
    counted=("$logs"/run.log)
    ((jobs > 1)) && counted=("$logs"/fuzz-*.log)
    runs=$(cat "${counted[@]}" | sed -n 's/^stat::number_of_executed_units: *//p' | awk '{n += $1} END {print n + 0}')
    if ((status == 0)) && ! grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|libFuzzer)|runtime error|fuzz target:' "$logs"/*.log; then
        echo "$target: $runs executions, no fault" >&2
    else
        echo "$target: FAILED after $runs executions (logs: $logs)" >&2
        grep -hE 'ERROR|SUMMARY|runtime error|fuzz target:' "$logs"/*.log | head -20 >&2 || true
        failed=1
    fi
done
exit $failed
