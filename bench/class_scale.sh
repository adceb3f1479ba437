#!/usr/bin/env bash
# glance-progress --class on a large class (by default 1,000 pupils of 1,000
# runs each, in one data folder's pupils/): its time, its peak memory, the
# class page's size, the largest pupil's report, and (with Chromium and
# playwright-core) how long the page takes to open.
# Aims: under 100 MB, a class page under 2 MB that opens within a second,
# each pupil's report under 1 MB.
#
# usage: bench/class_scale.sh [BUILD_DIR] [PUPILS] [RUNS]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$top/build}")
pupils=${2:-1000}
runs=${3:-1000}
work=$(mktemp -d "${TMPDIR:-/tmp}/glance-class-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Each pupil a play folder as glance --pupil leaves it, a run every few
# hours over a year or so, every variant.
PYTHONDONTWRITEBYTECODE=1 PYTHONPATH="$top/bench" python3 - "$work/data" "$pupils" "$runs" <<'PY'
import datetime, os, random, sys
from history_lines import header, run_line
folder, pupils, runs = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
random.seed(11)
for p in range(pupils):
    name = "pupil %04d" % p
    os.makedirs(os.path.join(folder, "pupils", name))
    t = datetime.datetime(2026, 1, 5, 8)
    with open(os.path.join(folder, "pupils", name, "history.csv"), "w", newline="") as f:
        f.write(header(pupil_column=True))
        for i in range(runs):
            t += datetime.timedelta(seconds=random.randint(3600, 40000))
            slot = random.randrange(14)
            answers = random.randint(5, 30)
            right = random.randint(0, answers)
            f.write(run_line(t.strftime("%Y-%m-%d %H:%M:%S"), 1, slot, answers, right, pupil=name))
PY

mkdir "$work/out"
start=$(date +%s.%N)
peak_kb=$( { /usr/bin/time -f %M "$build/glance-progress" --class "$work/data" -o "$work/out/class.html" >/dev/null 2>/dev/null; } 2>&1 || true)
end=$(date +%s.%N)
if ! [[ "$peak_kb" =~ ^[0-9]+$ ]]; then
    peak_kb=$(python3 -c 'import resource, subprocess, sys
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)' "$build/glance-progress" --class "$work/data" -o "$work/out/class.html")
fi
page_kb=$(( $(stat -c %s "$work/out/class.html") / 1000 ))
largest_kb=$(( $(find "$work/out/class-pupils" -name '*.html' -printf '%s\n' | sort -n | tail -1) / 1000 ))
echo "class: $pupils pupils of $runs runs, $(( $(du -sk "$work/data" | cut -f1) / 1000 )) MB of histories"
echo "glance-progress --class:  $(python3 -c 'import sys; print("%.2f" % (float(sys.argv[2]) - float(sys.argv[1])))' "$start" "$end") s"
echo "its peak memory:          $((peak_kb / 1024)) MB (aim: under 100 MB)"
echo "the class page:           $page_kb kB (aim: under 2000 kB)"
echo "the largest pupil report: $largest_kb kB (aim: under 1000 kB)"

if command -v chromium >/dev/null && [ -d "$top/tests/web/node_modules/playwright-core" ]; then
    cd "$top/tests/web"
    node --input-type=module - "$work/out/class.html" <<'JS'
import { chromium } from 'playwright-core';
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium' });
const page = await browser.newPage({ viewport: { width: 1366, height: 768 } });
const start = Date.now();
await page.goto('file://' + process.argv[2], { waitUntil: 'load' });
await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
console.log(`opened in Chromium:       ${((Date.now() - start) / 1000).toFixed(2)} s (aim: within 1 s)`);
await browser.close();
JS
else
    echo "opened in Chromium:       not measured (Chromium and playwright-core are needed)"
fi
