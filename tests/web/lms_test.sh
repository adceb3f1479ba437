#!/usr/bin/env bash
# The SCORM side: the adapter's unit tests (Node and scorm-again), the
# packages and their manifests against the IMS/ADL schemas, and the packages
# in a stand-in learning platform in Chromium. Says what is missing and skips
# (status 77) when something is.
# lms_test.sh LMS_FOLDER GLANCE_HEADLESS DATA_FOLDER SCHEMA_CACHE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
skip() { echo "SKIPPED: the SCORM package tests need $*" >&2; exit 77; }
command -v node >/dev/null || skip "Node.js (apt-get install nodejs npm)"
[ -d "$here/node_modules/scorm-again" ] || skip "scorm-again (npm ci --prefix tests/web)"
node --test "$here/scorm_test.mjs"
[ -f "$1/glance-scorm12.zip" ] || skip "the page built with Emscripten (apt-get install emscripten)"
LMS_FOLDER="$1" SCHEMA_CACHE="$4" node --test "$here/lms_package_test.mjs"
command -v chromium >/dev/null || skip "Chromium (apt-get install chromium) for the stand-in platform"
[ -d "$here/node_modules/playwright-core" ] || skip "playwright-core (npm ci --prefix tests/web)"
exec node "$here/lms_test.mjs" "$1" "$2" "$3"
