#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz and runs each one for a
# bounded time from its committed corpus (fuzz/corpus/<target>/). A crash, a
# leak, a sanitizer report or a hang fails the run; the input that caused it
# is kept in build-fuzz/fuzz-artifacts/.
#
#   fuzz/run-all.sh [SECONDS] [TARGET...]    SECONDS per target, 60 by default
#   FUZZ_FORK=N fuzz/run-all.sh 900          N worker processes per target
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
seconds=${1:-60}
shift || true
fork=${FUZZ_FORK:-0}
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
    log=$build/fuzz-logs/$target.log
    mkdir -p "$work" "$(dirname "$log")"
    options=(-max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1
             -artifact_prefix="$build/fuzz-artifacts/$target-")
    ((fork > 0)) && options+=(-fork="$fork")
    echo "== $target: ${seconds}s$( ((fork > 0)) && echo ", $fork workers")" >&2
    # New inputs go to the first folder; the committed corpus is only read.
    if "$build/fuzz/$target" "${options[@]}" "$work" "$top/fuzz/corpus/$target" >"$log" 2>&1; then
        if ((fork > 0)); then
            runs=$(grep -o '^#[0-9]*' "$log" | tail -1 | tr -d '#')
        else
            runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
        fi
        echo "$target: ${runs:-?} executions, no fault" >&2
    else
        echo "$target: FAILED (log: $log)" >&2
        grep -E 'ERROR|SUMMARY|runtime error|fuzz target:' "$log" | head -20 >&2 || true
        failed=1
    fi
done
exit $failed
