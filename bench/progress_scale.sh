#!/usr/bin/env bash
# glance-progress on a history of a million runs: its time against Python's
# csv module reading the same file, its peak memory, and the page's size.
# Aims: at most three times Python's time, under 100 MB, a page under 1 MB.
#
# usage: bench/progress_scale.sh [BUILD_DIR] [LINES]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$top/build}")
lines=${2:-1000000}
work=$(mktemp -d "${TMPDIR:-/tmp}/glance-progress-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Every reader and variant, a run every few minutes over the years, as the
# trainer writes them.
PYTHONDONTWRITEBYTECODE=1 PYTHONPATH="$top/bench" python3 - "$work/history.csv" "$lines" <<'PY'
import random, sys, datetime
from history_lines import header, run_line
random.seed(7)
path, lines = sys.argv[1], int(sys.argv[2])
t = datetime.datetime(2020, 1, 1, 8)
with open(path, "w", newline="") as f:
    f.write(header())
    for i in range(lines):
        t += datetime.timedelta(seconds=random.randint(60, 400))
        slot = random.randrange(14)
        answers = random.randint(1, 40)
        right = random.randint(0, answers)
        f.write(run_line(t.strftime("%Y-%m-%dT%H:%M:%S"), random.randint(1, 3), slot, answers, right))
PY

seconds() { python3 -c 'import sys; print("%.2f" % float(sys.argv[1]))' "$1"; }
best_of_three() {
    local best=""
    for _ in 1 2 3; do
        local start end
        start=$(date +%s.%N)
        "$@" >/dev/null 2>&1
        end=$(date +%s.%N)
        best=$(python3 -c 'import sys; a, s, e = sys.argv[1:]; d = float(e) - float(s); print(min(float(a), d) if a else d)' "$best" "$start" "$end")
    done
    echo "$best"
}

python_s=$(best_of_three python3 -c 'import csv, sys
n = 0
with open(sys.argv[1], newline="") as f:
    for row in csv.reader(f): n += 1' "$work/history.csv")
progress_s=$(best_of_three "$build/glance-progress" "$work/history.csv" -o "$work/progress.html")
peak_kb=$( { /usr/bin/time -f %M "$build/glance-progress" "$work/history.csv" -o "$work/progress.html" >/dev/null 2>/dev/null; } 2>&1 || true)
if ! [[ "$peak_kb" =~ ^[0-9]+$ ]]; then
    peak_kb=$(python3 -c 'import resource, subprocess, sys
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)' "$build/glance-progress" "$work/history.csv" -o "$work/progress.html")
fi
file_mb=$(( $(stat -c %s "$work/history.csv") / 1000000 ))
page_kb=$(( $(stat -c %s "$work/progress.html") / 1000 ))
ratio=$(python3 -c 'import sys; print("%.2f" % (float(sys.argv[1]) / float(sys.argv[2])))' "$progress_s" "$python_s")
echo "history: $lines lines, $file_mb MB"
echo "python3 csv module reading it:  $(seconds "$python_s") s"
echo "glance-progress making the page: $(seconds "$progress_s") s (${ratio} x python's; aim: at most 3 x)"
echo "glance-progress peak memory:    $((peak_kb / 1024)) MB (aim: under 100 MB)"
echo "the page:                        $page_kb kB (aim: under 1000 kB)"
