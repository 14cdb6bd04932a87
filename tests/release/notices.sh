#!/usr/bin/env bash
# Checks that each download of tools/release.sh in DIST_DIR carries the
# notices of every third-party part built into it. The parts come from the
# builds, not from the notices: each download's program is linked again by
# its build's own link command, told to say what goes in (GNU ld's map; the
# wasm-ld command that em++ runs), and each input is traced to where it
# comes from:
#   - unpacked from a source archive (a build's third_party/NAME/): NAME;
#   - a file of a Debian package (dpkg -S): that package;
#   - installed by another CMake build (its install_manifest.txt): where
#     that build's sources come from;
#   - a library or object of the download's own build: where the sources of
#     its objects come from (this project's own sources count for nothing).
# The Windows zip's and the web zip's THIRD-PARTY-NOTICES.txt must have a
# section whose "Source:" line names each part (the Windows one also the
# licence texts in full, nothing of GCC's and MinGW-w64's unlinked parts, and
# a UTF-8 byte-order mark), and the web page's program
# adds Emscripten's runtime (viewer.js) to its parts. The .deb has no such
# file: its program must link no third-party code beyond what the compiler
# links into every program (an empty program's inputs, linked the same way).
#
#   bash tests/release/notices.sh [DIST_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
dist=$(realpath "${1:-$root/dist}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$root/tools/lib/fail.sh"

# The directory to run it in and the link line of the program NAME that a
# CMake build under BUILD links (the link.txt line that writes NAME).
find_link() {
  local build=$1 name=$2 f
  while IFS= read -r f; do
    if line=$(grep -E -- "-o ([^ ]*/)?$name( |$)" "$f"); then
      link_dir=$(dirname "$(dirname "$(dirname "$f")")")
      link_line=$line
      return
    fi
  done < <(find "$build" -path '*/CMakeFiles/*.dir/link.txt')
  fail "no link command for $name under $build"
}

# Runs the link line found by find_link again with its output at OUT and
# the further arguments; prints what the linker prints.
relink() {
  local out=$1
  shift
  local args new=() i
  eval "args=($link_line)"
  for ((i = 0; i < ${#args[@]}; i++)); do
    case ${args[i]} in
      -o) new+=(-o "$out"); i=$((i + 1)) ;;
      -Wl,--out-implib,*) ;;
      *) new+=("${args[i]}") ;;
    esac
  done
  (cd "$link_dir" && "${new[@]}" "$@" 2>&1)
}

# The inputs that GNU ld's map MAP names: the archives it took members from
# and the objects it loaded (relative ones from DIR), one absolute path a
# line; with "shared", the shared libraries it loaded instead.
map_inputs() {
  local map=$1 dir=$2 kind=${3:-static}
  awk -v kind="$kind" '
    /^Archive member included/ { members = 1; next }
    /^(As-needed library|Discarded input sections|Memory Configuration|Allocating common symbols)/ { members = 0 }
    members && /^[^ \t][^(]*\.a\(/ && kind == "static" { sub(/\(.*/, ""); print }
    /^LOAD / {
      if (kind == "static" && $2 ~ /\.(o|obj)$/) print $2
      if (kind == "shared" && $2 ~ /\.so(\.[0-9]+)*$/) print $2
    }' "$map" | while IFS= read -r f; do (cd "$dir" && realpath -m "$f"); done | sort -u
}

# Where FILE comes from: an archive's name, a Debian package's, or nothing
# for this project's own code.
origin() {
  local f=$1 pkg manifest manifests home target objects
  case $f in
    */third_party/*)
      f=${f#*/third_party/}
      echo "${f%%/*}"
      return
      ;;
    "$root"/*) ;;
    *)
      pkg=$(dpkg -S "$f" 2>/dev/null | head -n 1) || fail "no Debian package holds $f"
      echo "${pkg%%:*}"
      return
      ;;
  esac
  # Installed into a prefix by another CMake build: that build's sources.
  mapfile -t manifests < <(find "$root/build" -name install_manifest.txt)
  manifest=
  [ ${#manifests[@]} -eq 0 ] || manifest=$(grep -lxF -- "$f" "${manifests[@]}" | head -n 1) || true
  if [ -n "$manifest" ]; then
    home=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$(dirname "$manifest")/CMakeCache.txt")
    origin "$home/CMakeLists.txt"
    return
  fi
  # An object or a library of a CMake target: its objects, whose paths below
  # the target's folder follow its sources'.
  case $f in
    */CMakeFiles/*.dir/*.o | */CMakeFiles/*.dir/*.obj) objects=$f ;;
    */CMakeFiles/*.dir/*) objects=$(find "${f%/CMakeFiles/*}/CMakeFiles/$(basename "$(dirname "$f")")" -name '*.o*') ;;
    *.a)
      target=$(basename "$f" .a)
      target=$(dirname "$f")/CMakeFiles/${target#lib}.dir
      [ -d "$target" ] || fail "cannot tell where $f comes from"
      objects=$(find "$target" -name '*.o' -o -name '*.obj')
      ;;
    *) fail "cannot tell where $f comes from" ;;
  esac
  [ -n "$objects" ] || fail "no objects of $f"
  grep -o '/third_party/[^/]*' <<<"$objects" | sed 's|.*/||' || true
}

origins() {
  local f
  while IFS= read -r f; do origin "$f"; done | sort -u
}

# The parts that the notices NOTICES name: the "Source:" lines that open a
# section (they follow its rule line).
noticed() {
  tr -d '\r' <"$1" | awk '
    /^=====/ { open = 1; next }
    open && /^Source: / { sub(/^Source: /, ""); sub(/ \(.*/, ""); print; next }
    { open = 0 }' | sort -u
}

# Fails unless every part in the file PARTS has a section in NOTICES.
check_covered() {
  local what=$1 parts=$2 notices=$3
  [ -s "$parts" ] || fail "$what: no third-party part found, which cannot be right"
  if ! comm -23 "$parts" <(noticed "$notices") >"$work/missing" || [ -s "$work/missing" ]; then
    fail "$what: THIRD-PARTY-NOTICES.txt has no notice of $(paste -sd ' ' "$work/missing")"
  fi
  echo "$what: notices of $(paste -sd ' ' "$parts")"
}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$root/build/package/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in build/package: run tools/release.sh"

echo "== Windows zip"
zip=$dist/scene-viewer-$version-win64.zip
top=$(basename "$zip" .zip)
unzip -q "$zip" -d "$work/windows"
[ -f "$work/windows/$top/THIRD-PARTY-NOTICES.txt" ] || fail "the Windows zip has no THIRD-PARTY-NOTICES.txt"
grep -q THIRD-PARTY-NOTICES.txt "$work/windows/$top/README.txt" || fail "the Windows zip's README.txt does not name THIRD-PARTY-NOTICES.txt"
exe=$(cd "$work/windows/$top" && ls -- *.exe)
find_link "$root/build/windows/viewer" "$exe"
relink "$work/windows.exe" "-Wl,-Map=$work/windows.map" >"$work/windows-link.log" ||
  { cat "$work/windows-link.log" >&2; fail "linking $exe again failed"; }
map_inputs "$work/windows.map" "$link_dir" | origins >"$work/windows-parts"
check_covered "Windows zip ($exe)" "$work/windows-parts" "$work/windows/$top/THIRD-PARTY-NOTICES.txt"
# They stand on their own on Windows: every licence in full and no pointer
# to a Debian system's copy, nothing about parts of GCC or MinGW-w64 that are
# not linked, and UTF-8 with a byte-order mark.
notices=$work/windows/$top/THIRD-PARTY-NOTICES.txt
[ "$(head -c 3 "$notices" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
  fail "the Windows zip's THIRD-PARTY-NOTICES.txt has no UTF-8 byte-order mark"
iconv -f UTF-8 -t UTF-8 "$notices" >/dev/null || fail "the Windows zip's THIRD-PARTY-NOTICES.txt is not UTF-8"
for want in 'GCC RUNTIME LIBRARY EXCEPTION' 'GNU GENERAL PUBLIC LICENSE' 'Version 3, 29 June 2007' \
  'Files: mingw-w64-crt/' 'Files: mingw-w64-libraries/winpthreads/*' 'freeglut'; do
  grep -qF -- "$want" "$notices" || fail "the Windows zip's notices lack \"$want\""
done
for unwanted in /usr/share/common-licenses libgfortran libffi libgnat Phobos libquadmath mingw-w64-headers \
  mingw-w64-tools tests_pthread 'Files: debian/'; do
  if grep -qF -- "$unwanted" "$notices"; then fail "the Windows zip's notices speak of $unwanted"; fi
done

echo "== Web zip"
zip=$dist/scene-viewer-$version-web.zip
top=$(basename "$zip" .zip)
unzip -q "$zip" -d "$work/web"
page=$work/web/$top
for f in THIRD-PARTY-NOTICES.txt README.txt LICENSE.txt; do
  [ -f "$page/$f" ] || fail "the web zip has no $f"
  grep -q "href=\"$f\"" "$page/index.html" || [ "$f" = README.txt ] || fail "the page does not link to $f"
done
cmp -s "$page/LICENSE.txt" "$root/LICENSE" || fail "the web zip's LICENSE.txt is not the project's LICENSE"
# The program is the script that the page loads last, Emscripten's output.
js=$(grep -o '<script src="[^"]*"' "$page/index.html" | tail -n 1 | sed 's/.*src="//; s/"$//')
find_link "$root/build/web" "$js"
mkdir "$work/web-link"
NODE_PATH=/usr/share/nodejs relink "$work/web-link/$js" -v >"$work/web-link.log" ||
  { cat "$work/web-link.log" >&2; fail "linking $js again failed"; }
wasm_ld=$(grep -E '^ *"?[^ "]*wasm-ld' "$work/web-link.log" | tail -n 1)
[ -n "$wasm_ld" ] || fail "em++ -v named no wasm-ld command"
eval "ld_args=($wasm_ld)"
lib_dirs=()
for a in "${ld_args[@]}"; do
  case $a in -L*) lib_dirs+=("${a#-L}") ;; esac
done
{
  for ((i = 1; i < ${#ld_args[@]}; i++)); do
    a=${ld_args[i]}
    case $a in
      -o | -mllvm | -z) i=$((i + 1)) ;;
      -l*)
        for d in "${lib_dirs[@]}"; do
          [ ! -f "$d/lib${a#-l}.a" ] || { realpath "$d/lib${a#-l}.a"; break; }
        done
        ;;
      -*) ;;
      # em++'s object of the --embed-file files: the textures this project makes.
      */embedded_files.o) ;;
      *.o | *.a) (cd "$link_dir" && realpath -m "$a") ;;
    esac
  done
  # The page's JavaScript runtime is em++'s own.
  realpath "$(command -v "${link_line%% *}")"
} | origins >"$work/web-parts"
check_covered "web zip ($js)" "$work/web-parts" "$page/THIRD-PARTY-NOTICES.txt"

echo "== Debian package"
deb=$dist/scene-viewer_${version}_amd64.deb
dpkg-deb -x "$deb" "$work/deb"
program=$(find "$work/deb/usr/libexec" -type f | head -n 1)
[ -n "$program" ] || fail "the .deb holds no program in /usr/libexec"
find_link "$root/build/package" "$(basename "$program")"
relink "$work/deb-program" "-Wl,-Map=$work/deb.map" >"$work/deb-link.log" ||
  { cat "$work/deb-link.log" >&2; fail "linking the package's program again failed"; }
# What every program that this compiler links holds.
compiler=$(eval "set -- $link_line" && echo "$1")
echo 'int main() { return 0; }' >"$work/empty.cpp"
"$compiler" -c "$work/empty.cpp" -o "$work/empty.o"
"$compiler" "$work/empty.o" -o "$work/empty" "-Wl,-Map=$work/empty.map"
map_inputs "$work/empty.map" "$work" | grep -vxF "$work/empty.o" | origins >"$work/baseline"
map_inputs "$work/deb.map" "$link_dir" | origins >"$work/deb-parts"
extra=$(comm -23 "$work/deb-parts" "$work/baseline")
[ -z "$extra" ] || fail "the .deb's program links in $extra, which its copyright file does not name"
map_inputs "$work/deb.map" "$link_dir" shared >"$work/deb-shared"
while IFS= read -r f; do
  case $f in "$root"/*) fail "the .deb's program loads $f from the build" ;; esac
  dpkg -S "$f" >/dev/null 2>&1 || dpkg -S "$(basename "$f")" >/dev/null 2>&1 || fail "no Debian package holds $f"
done <"$work/deb-shared"
grep -q '^Files: \*$' "$work/deb/usr/share/doc/scene-viewer/copyright" || fail "the .deb's copyright file has no Files: * paragraph"
echo "Debian package: only this project's code, beside the compiler's start files ($(paste -sd ' ' "$work/baseline")), and $(wc -l <"$work/deb-shared") shared libraries of Debian's"
echo "notices ok"
