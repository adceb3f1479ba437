#!/usr/bin/env bash
# Runs the browser page test when everything it needs is here; otherwise says
# what is missing and skips (status 77).
# page_test.sh PAGE_FOLDER GLANCE_HEADLESS DATA_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
skip() { echo "SKIPPED: the browser page test needs $*" >&2; exit 77; }
command -v node >/dev/null || skip "Node.js (apt-get install nodejs npm)"
command -v chromium >/dev/null || skip "Chromium (apt-get install chromium)"
[ -d "$here/node_modules/playwright-core" ] || skip "playwright-core (npm ci --prefix tests/web)"
[ -f "$1/glance.wasm" ] || skip "the page built with Emscripten (apt-get install emscripten)"
node "$here/page_test.mjs" "$@"
node "$here/page_reach_test.mjs" "$@"
node "$here/page_engines_test.mjs" "$@"
node "$here/pupil_page_test.mjs" "$@"
exec node "$here/page_trust_test.mjs" "$@"
