#!/usr/bin/env bash
# ./run web [PORT]: builds the browser page with Emscripten into build/web/page
# and serves it on 127.0.0.1 (port 8080 unless another is named).
set -euo pipefail
cd "$(dirname "$0")/../../.."
port=${1:-8080}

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
echo "The page is in build/web/page: index.html, glance.js, glance.wasm, glance.data." >&2
exec node src/host/web/serve.mjs build/web/page "$port"
