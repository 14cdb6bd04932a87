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
#
# Every input of every download is checked before anything is built: the
# source archives of cmake/third_party.cmake (all missing ones named at
# once), the packages and the commit. The downloads are made in build/dist and
# take dist/'s place only when all of them are made, so a release that fails
# leaves the previous dist/ as it was.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if [ -n "${FREEGLUT_ARCHIVE:-}" ]; then
  [ -f "$FREEGLUT_ARCHIVE" ] || { echo "tools/release.sh: FREEGLUT_ARCHIVE names no file: $FREEGLUT_ARCHIVE" >&2; exit 1; }
fi
bash tools/lib/archives.sh tools/release.sh GL4ES GLU FREEGLUT
# Every group that the builds below install from, checked here once.
bash tools/lib/ensure-packages.sh release build package windows web
export VIEWER_PACKAGES_CHECKED=tools/release.sh
for tool in node npm; do
  command -v "$tool" >/dev/null || { echo "tools/release.sh: $tool not found: install Node.js with npm" >&2; exit 1; }
done

SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
# Zip entries keep local times: UTC makes them the same everywhere.
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C
dist=$root/dist
staged_dist=$root/build/dist
rm -rf "$staged_dist"
mkdir -p "$staged_dist"

echo "== Debian package"
deb=$(bash tools/package.sh | tail -n 1)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/package/CMakeCache.txt)
[ -n "$version" ] || { echo "no project version in build/package" >&2; exit 1; }
cp "$deb" "$staged_dist/"

echo "== Windows zip and installer"
bash tools/windows.sh ${FREEGLUT_ARCHIVE:+"$FREEGLUT_ARCHIVE"} >/dev/null
windows=$root/build/windows/viewer
rm -f "$windows"/scene-viewer-*-win64*
cpack --preset windows >"$windows/cpack.log" 2>&1 || { cat "$windows/cpack.log" >&2; exit 1; }
cp "$windows/scene-viewer-$version-win64.zip" "$windows/scene-viewer-$version-win64-setup.exe" "$staged_dist/"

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
cmake -DFOLDER="$staged" -DZIP="$staged_dist/scene-viewer-$version-web.zip" -P cmake/zip-folder.cmake

(cd "$staged_dist" && sha256sum -- *.deb *.zip *.exe >SHA256SUMS)
rm -rf "$dist"
mv "$staged_dist" "$dist"
echo "The downloads, in $dist:"
cat "$dist/SHA256SUMS"
