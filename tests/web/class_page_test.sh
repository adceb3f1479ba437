#!/usr/bin/env bash
# Runs the class page test when Chromium and playwright-core are here;
# otherwise says what is missing and skips (status 77).
# class_page_test.sh GLANCE_PROGRESS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
skip() { echo "SKIPPED: the class page test needs $*" >&2; exit 77; }
command -v node >/dev/null || skip "Node.js (apt-get install nodejs npm)"
command -v chromium >/dev/null || skip "Chromium (apt-get install chromium)"
[ -d "$here/node_modules/playwright-core" ] || skip "playwright-core (npm ci --prefix tests/web)"
exec node "$here/class_page_test.mjs" "$@"
