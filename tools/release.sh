#!/usr/bin/env bash
# Usage: release.sh
# Makes the downloads of this commit into dist/: the Debian package, the
# Windows zip and installer, the web page's zip and their SHA256SUMS
# (docs/packaging.md lists their names, tests/release/check_dist.sh checks
# them).
#
# The builds are the presets' own (build/package, build/windows, build/web),
# so a tree that has built them already only packs again. Every tool that
# stamps a time takes the commit's (SOURCE_DATE_EPOCH), so the same commit
# makes the same bytes. VERSION is the project's (CMakeLists.txt).
# FREEGLUT_ARCHIVE names another freeglut source archive than the one
# cmake/third_party.cmake names.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash tools/lib/ensure-packages.sh release

SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
# Zip entries keep local times: UTC makes them the same everywhere.
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C
dist=$root/dist
rm -rf "$dist"
mkdir -p "$dist"

echo "== Debian package"
deb=$(bash tools/package.sh | tail -n 1)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/package/CMakeCache.txt)
[ -n "$version" ] || { echo "no project version in build/package" >&2; exit 1; }
cp "$deb" "$dist/"

echo "== Windows zip and installer"
bash tools/windows.sh ${FREEGLUT_ARCHIVE:+"$FREEGLUT_ARCHIVE"} >/dev/null
windows=$root/build/windows/viewer
rm -f "$windows"/scene-viewer-*-win64*
cpack --preset windows >"$windows/cpack.log" 2>&1 || { cat "$windows/cpack.log" >&2; exit 1; }
cp "$windows/scene-viewer-$version-win64.zip" "$windows/scene-viewer-$version-win64-setup.exe" "$dist/"

echo "== Web page"
bash tools/web.sh >/dev/null
# The page's folder under the download's name, as the zip's one top entry.
staged=$root/build/web/release/scene-viewer-$version-web
rm -rf "$(dirname "$staged")"
mkdir -p "$staged"
cp -a build/web/page/. "$staged/"
# Emscripten's file packager gives the textures' package a new random UUID at
# every build (the key of its IndexedDB cache, which the page does not use);
# the download's is made from the package's own bytes instead.
uuid=$(sha256sum <"$staged/viewer.data" | sed -E 's/^(.{8})(.{4})(.{4})(.{4})(.{12}).*/\1-\2-\3-\4-\5/')
sed -i -E "s/\"package_uuid\":\"[0-9a-f-]{36}\"/\"package_uuid\":\"$uuid\"/" "$staged/viewer.js"
grep -q "\"package_uuid\":\"$uuid\"" "$staged/viewer.js" ||
  { echo "no package UUID in viewer.js: has Emscripten's file packager changed?" >&2; exit 1; }
cmake -DFOLDER="$staged" -DZIP="$dist/scene-viewer-$version-web.zip" -P cmake/zip-folder.cmake

cd "$dist"
sha256sum -- *.deb *.zip *.exe >SHA256SUMS
echo "The downloads, in $dist:"
cat SHA256SUMS
