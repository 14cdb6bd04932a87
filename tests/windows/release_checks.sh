#!/usr/bin/env bash
# Checks the Windows downloads of tools/release.sh as a user gets them, under
# Wine on a private virtual display, in a new Wine prefix:
#   - the zip, unpacked into a new folder: exactly scene-viewer.exe, its
#     textures, README.txt (the README for Windows users), LICENSE.txt and
#     THIRD-PARTY-NOTICES.txt in one top folder; scene-viewer.exe is a
#     GUI-subsystem program with its icon and version resource, and started
#     there shows its window and the textured scene, and "q" ends it with 1;
#   - the installer: its version resource and DPI-aware manifest; run
#     silently (/S), twice: the files in Program Files, one Start-menu
#     shortcut straight in Programs and no Uninstall shortcut, and the
#     Add/Remove entry with the program's icon, its size, links and install
#     folder; scene-viewer.exe started in the shortcut's working folder
#     passes the same checks; the uninstaller, run silently, leaves no
#     install folder, shortcut or Add/Remove entry; installed with /D into a
#     new folder, the uninstaller removes the folders the install made; run
#     through its pages with Enter, its Finish page starts the program in the
#     install folder.
#
#   bash tests/windows/release_checks.sh [DIST_DIR] [BUILD_DIR]
#
# DIST_DIR defaults to dist/, BUILD_DIR (whose window title the program has)
# to build/windows.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
dist=$(realpath "${1:-$root/dist}")
build=${2:-$root/build/windows}
zips=("$dist"/scene-viewer-*-win64.zip)
setups=("$dist"/scene-viewer-*-win64-setup.exe)
[ -f "${zips[0]}" ] && [ -f "${setups[0]}" ] || { echo "no Windows downloads in $dist: run tools/release.sh" >&2; exit 1; }

source "$root/tests/e2e/lib.sh" "" ""
source "$here/wine_lib.sh"
bash "$TOOLS_LIB/ensure-packages.sh" release
viewer_title "$build/viewer"
start_wine

echo "== The zip, unpacked"
top=$(basename "${zips[0]}" .zip)
mkdir "$WORK/unpacked"
unzip -q "${zips[0]}" -d "$WORK/unpacked"
(cd "$WORK/unpacked" && find . -mindepth 1 | sort) >"$WORK/zip-files"
printf './%s\n' "$top" "$top/LICENSE.txt" "$top/README.txt" "$top/THIRD-PARTY-NOTICES.txt" \
  "$top/scene-viewer.exe" "$top/texture.raw" "$top/texture2.raw" | sort >"$WORK/zip-expected"
diff -u "$WORK/zip-expected" "$WORK/zip-files" >&2 || fail "the zip holds other files"
# Text a Windows editor shows as lines: every line ends in CR LF.
for doc in README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt; do
  [ "$(grep -c $'\r$' "$WORK/unpacked/$top/$doc")" -eq "$(wc -l <"$WORK/unpacked/$top/$doc")" ] ||
    fail "$doc has lines without Windows line ends"
done
# The README for Windows users: how to start scene-viewer.exe, the keys, the
# exit statuses, in plain ASCII, nothing about building.
readme=$WORK/unpacked/$top/README.txt
for want in scene-viewer.exe 'Keys and mouse' 'Exit status' 'LICENSE.txt' '--help'; do
  grep -qF -- "$want" "$readme" || fail "README.txt says nothing of $want"
done
for unwanted in 'apt-get' 'tools/' 'cmake' '<!--' '](' '`'; do
  if grep -qF -- "$unwanted" "$readme"; then fail "README.txt has $unwanted in it"; fi
done
# Windows words: commands as cmd.exe and PowerShell take them (ImageMagick
# 7's magick, double quotes), and exit statuses without X11 or the web page.
grep -qF 'magick in.png -resize "256x256!" -depth 8 rgb:texture.raw' "$readme" ||
  fail "README.txt has no texture recipe for Windows' shells: $(grep -F 256x256 "$readme")"
for unwanted in "'256x256!'" 'convert in.png' 'GLX' 'display' 'visual' 'web page' 'X server'; do
  if grep -qiF -- "$unwanted" "$readme"; then fail "README.txt speaks of $unwanted: $(grep -iF -- "$unwanted" "$readme")"; fi
done
grep -qiF 'extract all' "$readme" || fail "README.txt does not say to extract the zip first"
if LC_ALL=C grep -qP '[^\x00-\x7F]' "$readme"; then fail "README.txt has characters outside ASCII"; fi
check_windows_program "$WORK/unpacked/$top/scene-viewer.exe" "$build/viewer"
start_wine_viewer "$WORK/unpacked/$top" "$WORK/unpacked/$top/scene-viewer.exe"
check_wine_start_picture "$WORK/zip-start.png"
quit_wine_viewer
echo "zip: scene-viewer.exe, a GUI program with its resources, draws the scene from the unpacked folder"

echo "== The installer, silently"
# Its own icon, and below the uninstaller's, the program's: the 256 x 256
# picture PNG-compressed in each. Its version resource names the product and
# version, and its manifest makes its pages DPI-aware.
check_icon "${setups[0]}"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/viewer/CMakeCache.txt")
strings=$(wrestool -x --raw --type=16 "${setups[0]}" | iconv -f UTF-16LE -t UTF-8 | tr '\0' '\n' | grep -v '^$') ||
  fail "the installer has no version resource"
for want in "Scene Viewer" "$version" "Scene Viewer Setup" "$(sed -n 3p "$root/LICENSE")"; do
  grep -qxF -- "$want" <<<"$strings" || fail "the installer's version resource lacks \"$want\": $(paste -sd'|' <<<"$strings")"
done
check_manifest "${setups[0]}" '>true</dpiAware>'
programs="$WINEPREFIX/drive_c/Program Files/Scene Viewer"
start_menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
menu="$start_menu/Scene Viewer"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Scene Viewer'
# Twice: installing over an installed copy leaves the same.
for _ in 1 2; do
  timeout 300 "$WINE" "${setups[0]}" /S || fail "the installer failed"
  "$WINESERVER" -w
done
(cd "$programs" && find . -type f | sort) >"$WORK/installed-files"
printf './%s\n' LICENSE.txt README.txt THIRD-PARTY-NOTICES.txt Uninstall.exe scene-viewer.exe texture.raw \
  texture2.raw | sort >"$WORK/installed-expected"
diff -u "$WORK/installed-expected" "$WORK/installed-files" >&2 || fail "Program Files holds other files"
cmp -s "$programs/THIRD-PARTY-NOTICES.txt" "$WORK/unpacked/$top/THIRD-PARTY-NOTICES.txt" ||
  fail "the installed THIRD-PARTY-NOTICES.txt is not the zip's"
# The icon of the shortcut and the Add/Remove entry is the program's own.
check_windows_program "$programs/scene-viewer.exe" "$build/viewer"
check_icon "$programs/Uninstall.exe"
"$WINE" reg query "$uninstall_key" >"$WORK/entry" 2>&1 || fail "no Add/Remove entry"
for value in 'DisplayName +REG_SZ +Scene Viewer' \
  'UninstallString +REG_SZ +"C:\\Program Files\\Scene Viewer\\Uninstall.exe"' \
  'DisplayIcon +REG_SZ +C:\\Program Files\\Scene Viewer\\scene-viewer.exe' \
  'InstallLocation +REG_SZ +C:\\Program Files\\Scene Viewer' \
  'URLInfoAbout +REG_SZ +C:\\Program Files\\Scene Viewer\\README.txt' \
  'HelpLink +REG_SZ +C:\\Program Files\\Scene Viewer\\README.txt'; do
  grep -Eq "^ +$value"$'\r?$' "$WORK/entry" || { cat "$WORK/entry" >&2; fail "Add/Remove entry lacks $value"; }
done
# The size in KB, as Apps shows it: the installed files' (du counts blocks).
size=$(sed -n 's/^ *EstimatedSize *REG_DWORD *0x\([0-9a-f]*\).*/\1/p' "$WORK/entry")
[ -n "$size" ] || { cat "$WORK/entry" >&2; fail "Add/Remove entry has no EstimatedSize"; }
files_kb=$(find "$programs" -type f -printf '%s\n' | awk '{ s += $1 } END { print int(s / 1024) }')
[ $((16#$size)) -ge "$files_kb" ] && [ $((16#$size)) -le $((files_kb + 8)) ] ||
  fail "EstimatedSize is $((16#$size)) KB, the files take $files_kb KB"

# One shortcut, in Programs itself: no folder, no Uninstall shortcut.
shortcut="$start_menu/Scene Viewer.lnk"
[ -f "$shortcut" ] || fail "no Start-menu shortcut: $(cd "$start_menu" && find . | paste -sd ' ')"
[ ! -e "$menu" ] || fail "a Start-menu folder: $(ls -A "$menu")"
if find "$start_menu" -iname 'uninstall*' | grep -q .; then fail "an Uninstall shortcut in the Start menu"; fi
python3 "$here/shortcut.py" "$shortcut" >"$WORK/shortcut"
target=$(sed -n 's/^target: //p' "$WORK/shortcut")
folder=$(sed -n 's/^working folder: //p' "$WORK/shortcut")
[ "$target" = 'C:\Program Files\Scene Viewer\scene-viewer.exe' ] || fail "the shortcut starts $target"
unix_folder=$(realpath "$("$WINE" winepath -u "$folder" | tr -d '\r')")
[ -f "$unix_folder/texture.raw" ] && [ -f "$unix_folder/texture2.raw" ] ||
  fail "the shortcut's working folder $folder holds no textures"
start_wine_viewer "$unix_folder" "$target"
check_wine_start_picture "$WORK/installed-start.png"
quit_wine_viewer
echo "installer: the shortcut's scene-viewer.exe draws the scene in $folder"

echo "== The uninstaller, silently"
timeout 300 "$WINE" "$programs/Uninstall.exe" /S || fail "the uninstaller failed"
# It runs on from a copy of itself; wait for that to end.
"$WINESERVER" -w
[ ! -e "$programs" ] || fail "the install folder is left: $(ls -A "$programs")"
[ ! -e "$shortcut" ] || fail "the Start-menu shortcut is left"
for key in "$uninstall_key" 'HKLM\Software\Scene viewer developers'; do
  if "$WINE" reg query "$key" >/dev/null 2>&1; then fail "the registry key $key is left"; fi
done
echo "uninstaller: no install folder, shortcut or registry key left"

# Installed into a folder of a new folder of a folder that was there
# already: the uninstaller removes what the install made, and only that.
kept="$WINEPREFIX/drive_c/Kept"
mkdir "$kept"
# /D takes the rest of the command line as it stands, spaces and all, which
# cmd.exe passes on unquoted.
setup_path=$("$WINE" winepath -w "${setups[0]}" | tr -d '\r')
timeout 300 "$WINE" cmd /c "$setup_path /S /D=C:\Kept\Other Place\SV" || fail "the installer failed with /D"
"$WINESERVER" -w
[ -f "$kept/Other Place/SV/scene-viewer.exe" ] || fail "/D=C:\Kept\Other Place\SV installed elsewhere"
timeout 300 "$WINE" "$kept/Other Place/SV/Uninstall.exe" /S || fail "the uninstaller failed"
"$WINESERVER" -w
[ ! -e "$kept/Other Place" ] || fail "C:\Kept\Other Place is left: $(cd "$kept" && find . | paste -sd ' ')"
[ -d "$kept" ] || fail "the uninstaller removed C:\Kept, which was there before"
echo "installed with /D into a new folder: the uninstaller removes the folders it made, and only those"

# Through its pages with Enter, as a user who takes every default does: the
# Finish page's "Run Scene Viewer", ticked, starts the program in the install
# folder (no box about the textures).
"$WINE" "${setups[0]}" &
setup_pid=$!
for _ in $(seq 10); do
  for _ in $(seq 300); do
    setup_window=$(xwininfo -root -tree | awk '/"Scene Viewer Setup/ { print $1; exit }')
    [ -n "$setup_window" ] && break
    kill -0 "$setup_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$setup_window" ] || break
  sleep 1  # the page drawn
  xdotool windowfocus "$setup_window" key Return 2>/dev/null || true
  sleep 1
done
wait "$setup_pid" || fail "the installer, through its pages: exit status $?"
VIEWER_WINDOW=
for _ in $(seq 300); do VIEWER_WINDOW=$(find_viewer_window 2>/dev/null) && break; sleep 0.1; done
[ -n "$VIEWER_WINDOW" ] || fail "Finish with \"Run Scene Viewer\" ticked started no viewer"
wait_viewable "$VIEWER_WINDOW"
wait_for_stable_picture "$VIEWER_WINDOW" "$WORK/run-start.png"
if xwininfo -root -tree | grep -qF '"Scene Viewer":'; then fail "the program that Finish started found no textures"; fi
key_in_viewer q
for _ in $(seq 200); do find_viewer_window >/dev/null 2>&1 || break; sleep 0.1; done
if find_viewer_window >/dev/null 2>&1; then fail "q did not end the program that Finish started"; fi
"$WINESERVER" -w
timeout 300 "$WINE" "$programs/Uninstall.exe" /S || fail "the uninstaller failed"
"$WINESERVER" -w
echo "installer, through its pages: Finish runs Scene Viewer in the install folder"
echo "release checks ok"
