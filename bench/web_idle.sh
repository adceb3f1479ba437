#!/usr/bin/env bash
# The browser page's idle CPU at the menu, its first-load size and its time to
# the title, in the system's Chromium (headless). Build the page first
# (./run web or ./test); bench/web_idle.sh [PAGE_FOLDER] [SECONDS]
# With GLANCE_HEADED=1 the browser opens a window on $DISPLAY (under Xvfb, say).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ -d "$here/../tests/web/node_modules/playwright-core" ] || { echo "needs: npm ci --prefix tests/web" >&2; exit 1; }
exec node "$here/web_idle.mjs" "${1:-$here/../build/web/page}" "${2:-20}"
