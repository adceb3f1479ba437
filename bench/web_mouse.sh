#!/usr/bin/env bash
# The browser page's CPU while the mouse moves over the main menu, beside the
# same moves over an empty page, in the system's Chromium (headless). Build
# the page first (./run web or ./test);
# bench/web_mouse.sh [PAGE_FOLDER] [SECONDS] [WIDTHxHEIGHT...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ -d "$here/../tests/web/node_modules/playwright-core" ] || { echo "needs: npm ci --prefix tests/web" >&2; exit 1; }
exec node "$here/web_mouse.mjs" "${1:-$here/../build/web/page}" "${2:-15}" "${@:3}"
