#!/usr/bin/env bash
# ./run web [PORT]: builds the browser page with Emscripten into build/web/page
# and serves it on 127.0.0.1 (port 8080 unless another is named).
# ./run lms (run_page.sh --lms): builds it and its SCORM packages in
# build/web/lms, and says where they are.
set -euo pipefail
cd "$(dirname "$0")/../../.."
port=${1:-8080}
packages_only=false
if [ "$port" = --lms ]; then packages_only=true; fi

packages=(cmake ninja-build emscripten nodejs)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    if [ "$(id -u)" = 0 ]; then
        apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
    else
        echo "The browser page needs these packages first:" >&2
        echo "  sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
fi

# Debian's Emscripten finds its JavaScript tools among Debian's node packages.
export NODE_PATH=/usr/share/nodejs
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
emcmake cmake -S . -B build/web "${generator[@]}" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/web -j "$(nproc 2>/dev/null || echo 2)"
if $packages_only; then
    echo "The SCORM packages for a school's learning platform:" >&2
    echo "  build/web/lms/glance-scorm12.zip    (SCORM 1.2)" >&2
    echo "  build/web/lms/glance-scorm2004.zip  (SCORM 2004 4th Edition)" >&2
    exit 0
fi
echo "The page is in build/web/page: index.html, glance.js, glance.wasm, glance.data." >&2
exec node src/host/web/serve.mjs build/web/page "$port"
