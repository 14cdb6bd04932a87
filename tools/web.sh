#!/usr/bin/env bash
# Builds the viewer's web page into build/web/page/ with the `web` preset
# (Debian's emscripten; gl4es, GLU and freeglut's shapes from their source
# archives in ../shared/third_party), then says how to open it.
#   bash tools/web.sh          build the page
#   bash tools/web.sh test     build it and run the browser tests (tests/web)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

for tool in emcmake node npm; do
  command -v "$tool" >/dev/null || { echo "web.sh: $tool not found (apt-get install emscripten nodejs npm)" >&2; exit 1; }
done
# Debian's emcc needs its acorn from Debian's node modules when it optimises.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# The root presets file includes web/CMakePresets.json; a checkout without
# one still builds with the web presets alone.
if [ -f CMakePresets.json ]; then
  cmake --workflow --preset web
else
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
    -DCMAKE_CROSSCOMPILING_EMULATOR=node
  cmake --build build/web
fi

cat <<MSG
The page is in build/web/page/. Serve that folder with any static web server
and open it, for example:
  python3 -m http.server -d build/web/page 8000    then open http://127.0.0.1:8000/
(wasm does not load from a file:// page.)
MSG

if [ "${1:-}" = test ]; then
  cd tests/web
  [ -d node_modules ] || npm ci --no-audit --no-fund
  node --test
fi
