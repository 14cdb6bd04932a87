#!/usr/bin/env bash
# Builds the viewer's web page into build/web/page/ with the `web` preset
# (Debian's emscripten; gl4es, GLU and freeglut's shapes from their source
# archives, which cmake/third_party.cmake describes), then says how to open it.
#   bash tools/web.sh          build the page
#   bash tools/web.sh test     build it and run the browser tests (tests/web)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

# gl4es's, GLU's and freeglut's source archives (cmake/third_party.cmake),
# all named at once when any is missing, before anything is installed.
bash "$root/tools/lib/archives.sh" tools/web.sh GL4ES GLU FREEGLUT

# Debian's emscripten, and its chromium, firefox-esr and WebKitGTK driver
# for the tests; node and npm are the machine's own (any Node.js 18 or later
# with npm).
bash "$root/tools/lib/ensure-packages.sh" web
[ "${1:-}" != test ] || bash "$root/tools/lib/ensure-packages.sh" web-test web-firefox web-webkit
for tool in node npm; do
  command -v "$tool" >/dev/null || { echo "web.sh: $tool not found: install Node.js with npm" >&2; exit 1; }
done

# The preset web (web/CMakePresets.json) configures with Emscripten's
# toolchain and builds the page.
cmake --workflow --preset web

cat <<MSG
The page is in build/web/page/. Serve that folder with any static web server
and open it, for example:
  python3 -m http.server -d build/web/page 8000    then open http://127.0.0.1:8000/
(wasm does not load from a file:// page.)
MSG

if [ "${1:-}" = test ]; then
  cd tests/web
  # Installed afresh when the lockfile has changed since the last install.
  [ node_modules/.package-lock.json -nt package-lock.json ] || npm ci --no-audit --no-fund
  # Firefox and WebKit draw with WebGL only in a real window: a private
  # virtual display for them (Chromium runs headless).
  source "$root/tools/lib/xvfb.sh"
  start_xvfb
  node --test
fi
