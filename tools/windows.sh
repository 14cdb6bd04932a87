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
# Without an argument it takes freeglut's archive that cmake/third_party.cmake
# describes, from the folder named there (../shared/third_party beside the
# checkout, or VIEWER_THIRD_PARTY_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The archive first, before any package is installed or anything built.
if [ $# -eq 0 ]; then
  bash "$root/tools/lib/archives.sh" tools/windows.sh FREEGLUT -- \
    "Or give the path of a freeglut source archive: bash tools/windows.sh FREEGLUT_ARCHIVE"
  archive=$(cmake -DPATH_OF=FREEGLUT -P "$root/cmake/third_party.cmake")
else
  archive=$1
  [ -f "$archive" ] || { echo "tools/windows.sh: no freeglut source archive at $archive" >&2; exit 1; }
fi
archive=$(cd "$(dirname "$archive")" && pwd)/$(basename "$archive")
bash "$root/tools/lib/ensure-packages.sh" build windows
out=$root/build/windows  # where the preset windows looks for deps/
jobs=$(nproc)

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
# Unpacked under its own top folder's name, which names it in the notices.
freeglut_src=$out/third_party/$(tar -tzf "$archive" | sed -n '1s|/.*||p')
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$(sha256sum <"$archive")" ] || [ ! -d "$freeglut_src" ]; then
  rm -rf "$out/third_party" "$out/freeglut-src" "$out/freeglut-build" "$deps"
  mkdir -p "$out/third_party"
  tar -xzf "$archive" -C "$out/third_party"
  quiet cmake -S "$freeglut_src" -B "$out/freeglut-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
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
# The notices that its downloads carry take freeglut's from its sources.
cmake --preset windows -DVIEWER_FREEGLUT_SOURCE_DIR="$freeglut_src" >/dev/null
cmake --build --preset windows -j "$jobs" -- --no-print-directory

echo "scene-viewer.exe: $out/viewer/src/scene-viewer.exe"
