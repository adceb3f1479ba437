#!/usr/bin/env bash
# The page server's memory under 5,000 requests at once for glance.wasm.
# Build the page first (./run web or ./test); bench/web_serve.sh [PAGE_FOLDER] [COUNT]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# Each request holds a socket at each end.
ulimit -n "$(ulimit -Hn)" 2>/dev/null || true
exec node "$here/web_serve.mjs" "${1:-$here/../build/web/page}" "${2:-5000}"
