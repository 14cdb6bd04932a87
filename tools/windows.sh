#!/usr/bin/env bash
# Cross-builds the viewer for 64-bit Windows with Debian's MinGW-w64:
# freeglut (static, with its sub-window demo) from freeglut's source archive,
# GoogleTest from Debian's sources, then (preset windows) scene-viewer.exe with its
# two texture files beside it and the tests that run on Windows. Everything
# goes under build/windows; tests/windows/wine_checks.sh runs the result under
# Wine.
#
#   bash tools/windows.sh [FREEGLUT_ARCHIVE]
#
# Without an argument it takes the archive that cmake/third_party.cmake names
# from the folder named there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
third_party_value() {  # the value of a set() line of cmake/third_party.cmake
  sed -n "s/^set($1 \([^ )]*\)).*/\1/p" "$root/cmake/third_party.cmake"
}
archive=${1:-$root/$(third_party_value VIEWER_THIRD_PARTY_FOLDER)/$(third_party_value VIEWER_FREEGLUT_ARCHIVE).tar.gz}
[ -f "$archive" ] || { echo "no freeglut source archive at $archive" >&2; exit 1; }
archive=$(cd "$(dirname "$archive")" && pwd)/$(basename "$archive")
out=$root/build/windows  # where the preset windows looks for deps/
jobs=$(nproc)

bash "$root/tools/lib/ensure-packages.sh" build windows

toolchain=$root/cmake/mingw-w64-x86_64.cmake
deps=$out/deps
mkdir -p "$out"

# Runs a step of building the dependencies with its output in a log, shown
# only when the step fails (freeglut's own sources warn a lot).
quiet() {
  if ! "$@" >"$out/step.log" 2>&1; then
    cat "$out/step.log" >&2
    return 1
  fi
}

# freeglut: unpacked fresh when the archive changes. FREEGLUT_REPLACE_GLUT
# installs GL/glut.h, which the program includes; the static library alone
# makes an .exe that needs no freeglut DLL.
stamp=$out/freeglut.archive
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$(sha256sum <"$archive")" ]; then
  rm -rf "$out/freeglut-src" "$out/freeglut-build" "$deps"
  mkdir -p "$out/freeglut-src"
  tar -xzf "$archive" -C "$out/freeglut-src" --strip-components=1
  quiet cmake -S "$out/freeglut-src" -B "$out/freeglut-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps" \
    -DFREEGLUT_BUILD_SHARED_LIBS=OFF -DFREEGLUT_BUILD_STATIC_LIBS=ON \
    -DFREEGLUT_REPLACE_GLUT=ON -DFREEGLUT_BUILD_DEMOS=ON
  # Only the library and the sub-window demo, the control for the inset.
  quiet cmake --build "$out/freeglut-build" -j "$jobs" --target freeglut_static subwin_static
  quiet cmake --install "$out/freeglut-build"
  # GoogleTest from Debian's sources, into the same prefix.
  quiet cmake -S /usr/src/googletest -B "$out/googletest-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps" -DBUILD_GMOCK=OFF
  quiet cmake --build "$out/googletest-build" -j "$jobs"
  quiet cmake --install "$out/googletest-build"
  sha256sum <"$archive" >"$stamp"
fi

# The build machine's make_textures (preset release) writes the texture files.
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target make_textures -- --no-print-directory

# Preset windows: -static takes libstdc++, libgcc and winpthread into the .exe.
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs" -- --no-print-directory

echo "scene-viewer.exe: $out/viewer/src/scene-viewer.exe"
