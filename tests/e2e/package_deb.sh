#!/usr/bin/env bash
# Usage: package_deb.sh DEB VIEWER TEXTURE_DIR
# Tests the Debian package DEB as a user gets it: unpacks it into a temporary
# folder, starts `scene-viewer` from PATH in an unrelated folder and by its
# desktop entry's Exec line, and reads its manual page with man. In CI
# (CI=true) or when VIEWER_TEST_APT_INSTALL=1 asks for it, and as root, it
# installs the package with apt (which resolves its dependencies) instead,
# checks the same, then purges it and checks that none of its files is left:
# that changes the machine's package database, so a developer's run does not
# do it unasked. Both ways compare the packaged program's picture with
# VIEWER's, started next to TEXTURE_DIR's textures, on a private virtual
# display.
set -euo pipefail
deb=$(realpath "$1")
viewer=$2
textures=$3
here=$(cd "$(dirname "$0")" && pwd)
keys=$here/../../packaging/keys.tsv
source "$here/lib.sh" "$viewer" "$textures"
package=scene-viewer
export LC_ALL=C.UTF-8  # the manual page's arrows and degree signs as UTF-8
# The package group holds man-db, col and desktop-file-utils for the checks below.
bash "$TOOLS_LIB/ensure-packages.sh" run-headless package

source "$TOOLS_LIB/xvfb.sh"
XVFB_NO_TRAP=1
work=$WORK
installed=
cleanup() {
  stop_viewer
  # A failed run must not leave the package on the machine.
  [ -n "$installed" ] && apt-get purge -y -qq -o DPkg::Lock::Timeout=300 "$package" >/dev/null 2>&1
  stop_xvfb
  rm -rf "$WORK"
}
trap cleanup EXIT

# Files of the package, as absolute paths, from the .deb itself.
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|; s|/$||' | grep -v '^/\?$' | sort >"$work/files"
grep -qx /usr/bin/scene-viewer "$work/files" || fail "the package has no /usr/bin/scene-viewer"

with_apt=
if [ "${CI:-}" = true ] || [ "${VIEWER_TEST_APT_INSTALL:-}" = 1 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    with_apt=yes
  elif [ "${VIEWER_TEST_APT_INSTALL:-}" = 1 ]; then
    fail "VIEWER_TEST_APT_INSTALL=1 asks for apt's install and purge, which need root"
  fi
fi

if [ -n "$with_apt" ]; then
  # One installed copy on the machine at a time: other test runs on it wait here.
  mkdir -p /run/lock
  exec 9>/run/lock/scene-viewer-package-test.lock
  flock -w 600 9 || fail "another package test held the lock for 10 minutes"
  if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
    fail "$package is installed already; this test installs and purges it, so purge it first"
  fi
  while read -r f; do if [ -e "$f" ]; then echo "$f"; fi; done <"$work/files" >"$work/there-before"
  installed=yes
  apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=300 "$deb" \
    >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt-get install failed"; }
  dpkg -L "$package" | grep -v '^/\.$' | sort >"$work/listed"
  diff -u "$work/files" "$work/listed" >&2 || fail "dpkg -L lists other files than the .deb holds"
  prefix=
  how="installed with apt"
else
  dpkg-deb -x "$deb" "$work/root"
  prefix=$work/root
  export PATH="$prefix/usr/bin:$PATH"
  how="unpacked into a temporary folder"
fi
program=$prefix/usr/libexec/scene_viewer/viewer
data=$prefix/usr/share/scene_viewer
[ "$(command -v scene-viewer)" = "$prefix/usr/bin/scene-viewer" ] ||
  fail "scene-viewer on PATH is $(command -v scene-viewer || echo missing)"

start_xvfb
mkdir "$work/elsewhere"

# Starts "$@" in an unrelated folder, waits for the main window and checks
# that the process is the packaged program in the packaged texture folder.
start_packaged() {
  start_viewer_in "$work/elsewhere" "$@" || fail "'$*' showed no window"
  expect_viewer_process "$program" "$data"
}

# From PATH: the same picture as the build's program next to its textures.
start_packaged scene-viewer -geometry +0+0
sleep 2  # let both windows draw a few frames
import -window "$VIEWER_WINDOW" "$work/packaged.png"
stop_viewer
bash "$TOOLS_LIB/screenshot.sh" "$viewer" "$textures" "$work/built.png" >/dev/null
differ=$(pixels_changed "$work/packaged.png" "$work/built.png")
[ "$differ" = 0 ] || fail "the packaged program's picture differs from the build's in $differ pixels"

# Started by its bare name through PATH, the program names itself so in its
# messages: the launcher hands its own name on.
status=0
(cd "$work/elsewhere" && exec env -u DISPLAY scene-viewer) >/dev/null 2>"$work/err" || status=$?
[ "$status" -eq 69 ] || fail "scene-viewer without a display: status $status, want 69"
grep -q '^scene-viewer: no display to open' "$work/err" ||
  fail "scene-viewer without a display does not name itself: $(cat "$work/err")"

# Started by sh, which skips its first line, the launcher works the same.
launcher=$(command -v scene-viewer)
(cd "$work/elsewhere" && exec sh "$launcher" --version) >"$work/out" 2>"$work/err" ||
  fail "sh $launcher --version failed: $(cat "$work/err")"
grep -Eq "^scene-viewer [0-9]" "$work/out" || fail "sh $launcher --version printed: $(cat "$work/out")"
status=0
(cd "$work/elsewhere" && exec env -u DISPLAY sh "$launcher") >/dev/null 2>"$work/err" || status=$?
[ "$status" -eq 69 ] && [ "$(cat "$work/err")" = "scene-viewer: no display to open: DISPLAY is not set" ] ||
  fail "sh $launcher without a display: status $status: $(cat "$work/err")"

# A launcher whose data folder is missing names it and fails as a start
# does (a copy of it, in a folder of its own, finds no data beside it).
mkdir -p "$work/moved/bin"
cp "$launcher" "$work/moved/bin/scene-viewer"
for shell in bash sh; do
  status=0
  (cd "$work/elsewhere" && exec "$shell" "$work/moved/bin/scene-viewer") >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq 69 ] || fail "$shell: the launcher without its data folder: status $status, want 69: $(cat "$work/err")"
  [ "$(cat "$work/err")" = "scene-viewer: cannot enter the data folder $work/moved/share/scene_viewer: no such folder" ] ||
    fail "$shell: the launcher without its data folder wrote: $(cat "$work/err")"
done
echo "launcher: started by sh, and without its data folder: $(cat "$work/err")"

# The desktop entry: valid, its icon in every size, and its Exec line (field
# codes dropped) starts the same program.
entry=$prefix/usr/share/applications/scene-viewer.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
icon=$(sed -n 's/^Icon=//p' "$entry")
icons=("$here"/../../packaging/icons/scene-viewer-*.png)
[ ${#icons[@]} -gt 1 ] || fail "no icons in packaging/icons"
for source_icon in "${icons[@]}"; do
  size=${source_icon##*-}
  size=${size%.png}
  png=$prefix/usr/share/icons/hicolor/${size}x$size/apps/$icon.png
  [ "$(identify -format '%m %wx%h' "$png" 2>/dev/null)" = "PNG ${size}x$size" ] ||
    fail "no ${size}x$size PNG icon at $png"
done
read -ra exec_line <<<"$(sed -n 's/^Exec=//p' "$entry")"
command=()
for word in "${exec_line[@]}"; do [[ $word == %? ]] || command+=("$word"); done
start_packaged "${command[@]}"
stop_viewer

# The licence, as Debian's machine-readable copyright file states it, with the
# text of LICENSE.
copyright=$prefix/usr/share/doc/scene-viewer/copyright
grep -qx 'License: Expat' "$copyright" || fail "the package's copyright file names no Expat licence"
words() { tr -s ' \n' '  '; }
stated=$(awk '/^License: Expat$/ { n++; next } n == 2 && /^ / { sub(/^ \.?/, ""); print }' "$copyright" | words)
[ "$stated" = "$(tail -n +5 "$here/../../LICENSE" | words)" ] ||
  fail "the package's copyright file does not carry the text of LICENSE"

# The manual page, as man shows it, names every key and drag of the key table.
if [ -n "$prefix" ]; then
  page=$(MANWIDTH=80 man -l "$prefix/usr/share/man/man1/scene-viewer.1.gz" 2>&1 | col -bx)
else
  page=$(MANWIDTH=80 man scene-viewer 2>&1 | col -bx)
fi
grep -q '^KEYS AND MOUSE' <<<"$page" || fail "man scene-viewer shows no KEYS AND MOUSE section"
# A key is listed when it is the tag of an indented paragraph: alone on its
# line, or padded to the paragraph's indent and followed by its text.
listed() {
  LABEL=$1 awk 'BEGIN { want = sprintf("       %-7s", ENVIRON["LABEL"]) }
    $0 == "       " ENVIRON["LABEL"] { found = 1 }
    substr($0, 1, 14) == want && substr($0, 15, 1) != " " { found = 1 }
    END { exit !found }' <<<"$page"
}
missing=()
while IFS=$'\t' read -r input _; do
  label=${input//\`/}
  listed "$label" || missing+=("$label")
done < <(tail -n +2 "$keys")
[ ${#missing[@]} -eq 0 ] || fail "man scene-viewer does not list: ${missing[*]}"

if [ -z "$prefix" ]; then
  apt-get purge -y -qq -o DPkg::Lock::Timeout=300 "$package" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; fail "apt-get purge failed"; }
  installed=
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' &&
    fail "$package is still installed after the purge"
  while read -r f; do if [ -e "$f" ]; then echo "$f"; fi; done <"$work/files" >"$work/there-after"
  left=$(comm -13 "$work/there-before" "$work/there-after")
  [ -z "$left" ] || fail "the purge left these behind: $left"
  echo "package ok: installed with apt, started from PATH and its desktop entry, man page read, purged without a trace"
else
  echo "package ok: $how; started from PATH and its desktop entry, man page read"
  echo "NOT TRIED: installing and purging with apt (as root, with CI=true or VIEWER_TEST_APT_INSTALL=1)"
fi
