#!/usr/bin/env bash
# Checks the downloads that tools/release.sh left in DIST_DIR as a user gets
# them: the four files named for the project's version (which the newest
# entry of packaging/changelog and the .deb carry too), SHA256SUMS over
# exactly them with `sha256sum -c` passing, the Windows zip and installer
# under Wine (tests/windows/release_checks.sh), and the web zip unpacked and
# served from a sub-path in headless Chromium (web_zip.test.js), and the
# third-party notices in each (notices.sh).
#
#   bash tests/release/check_dist.sh [DIST_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
dist=$(realpath "${1:-$root/dist}")
source "$root/tools/lib/fail.sh"
expected=$(mktemp)
trap 'rm -f "$expected"' EXIT

echo "== Names, version and checksums"
# The version stands once, in CMakeLists.txt's project(); the package build
# that the release command configured has it.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$root/build/package/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in build/package: run tools/release.sh"
changelog=$(sed -n '1s/^scene-viewer (\([^)]*\)).*/\1/p' "$root/packaging/changelog")
[ "$changelog" = "$version" ] || fail "packaging/changelog's newest entry is $changelog, the project $version"
printf '%s\n' SHA256SUMS "scene-viewer-$version-web.zip" "scene-viewer-$version-win64-setup.exe" \
  "scene-viewer-$version-win64.zip" "scene-viewer_${version}_amd64.deb" | LC_ALL=C sort >"$expected"
(cd "$dist" && ls -A | LC_ALL=C sort) | diff -u "$expected" - >&2 || fail "dist/ holds other files"
awk '{ print $2 }' "$dist/SHA256SUMS" | LC_ALL=C sort | diff -u <(grep -vx SHA256SUMS "$expected") - >&2 ||
  fail "SHA256SUMS lists other files"
(cd "$dist" && sha256sum --quiet -c SHA256SUMS) || fail "sha256sum -c SHA256SUMS"
deb_version=$(dpkg-deb -f "$dist/scene-viewer_${version}_amd64.deb" Version)
[ "$deb_version" = "$version" ] || fail "the .deb's version is $deb_version"
echo "version $version: the four downloads and their checksums"

echo "== Third-party notices"
bash "$here/notices.sh" "$dist"

echo "== Windows downloads under Wine"
bash "$root/tests/windows/release_checks.sh" "$dist"

echo "== Web zip in headless Chromium"
bash "$root/tools/lib/ensure-packages.sh" web-test release
[ -d "$root/tests/web/node_modules" ] || (cd "$root/tests/web" && npm ci --no-audit --no-fund)
VIEWER_WEB_ZIP="$dist/scene-viewer-$version-web.zip" node --test "$here/web_zip.test.js"
