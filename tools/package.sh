#!/usr/bin/env bash
# Usage: package.sh
# Makes the Debian package: the preset package (an optimised build of the
# program alone in build/package, packaged by CPack), then lintian, which must
# find no error and no warning. Prints the .deb's path on the last line.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/package
# dpkg-dev: dpkg-shlibdeps computes the dependencies; file: CPack finds the
# binaries with it.
bash "$root/tools/lib/ensure-packages.sh" build package

cd "$root"
cmake --preset package >/dev/null
cmake --build --preset package -j "$(nproc)" >/dev/null

rm -f "$build"/*.deb
cpack --preset package >"$build/cpack.log" 2>&1 || { cat "$build/cpack.log" >&2; exit 1; }
debs=("$build"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "cpack made no single .deb" >&2; exit 1; }

# Infos are shown but do not fail; docs/packaging.md says which ones stay and why.
log=$(mktemp)
status=0
lintian --display-info --fail-on error,warning "${debs[0]}" >"$log" 2>&1 || status=$?
grep -v 'root privileges' "$log" >&2 || true
rm -f "$log"
[ "$status" -eq 0 ] || { echo "lintian found errors or warnings" >&2; exit 1; }
echo "${debs[0]}"
