#!/usr/bin/env bash
# Checks the Windows downloads of tools/release.sh as a user gets them, under
# Wine on a private virtual display, in a new Wine prefix:
#   - the zip, unpacked into a new folder: exactly scene-viewer.exe, its
#     textures, README.txt (the README for Windows users), LICENSE.txt and
#     THIRD-PARTY-NOTICES.txt in one top folder; scene-viewer.exe is a
#     GUI-subsystem program with its icon and version resource, and started
#     there shows its window and the textured scene, and "q" ends it with 1;
#   - the installer, run silently (/S): the files in Program Files, the
#     Start-menu shortcut and the Add/Remove entry with the program's icon;
#     scene-viewer.exe started in the shortcut's working folder passes the
#     same checks; the uninstaller, run
#     silently, leaves no install folder, shortcut or Add/Remove entry.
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
if LC_ALL=C grep -qP '[^\x00-\x7F]' "$readme"; then fail "README.txt has characters outside ASCII"; fi
check_windows_program "$WORK/unpacked/$top/scene-viewer.exe" "$build/viewer"
start_wine_viewer "$WORK/unpacked/$top" "$WORK/unpacked/$top/scene-viewer.exe"
check_wine_start_picture "$WORK/zip-start.png"
quit_wine_viewer
echo "zip: scene-viewer.exe, a GUI program with its resources, draws the scene from the unpacked folder"

echo "== The installer, silently"
# Its own icon, and below the uninstaller's, the program's: the 256 x 256
# picture PNG-compressed in each.
check_icon "${setups[0]}"
timeout 300 "$WINE" "${setups[0]}" /S || fail "the installer failed"
"$WINESERVER" -w
programs="$WINEPREFIX/drive_c/Program Files/Scene Viewer"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Scene Viewer"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Scene Viewer'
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
  'DisplayIcon +REG_SZ +C:\\Program Files\\Scene Viewer\\scene-viewer.exe'; do
  grep -Eq "^ +$value"$'\r?$' "$WORK/entry" || { cat "$WORK/entry" >&2; fail "Add/Remove entry lacks $value"; }
done

shortcut="$menu/Scene Viewer.lnk"
[ -f "$shortcut" ] || fail "no Start-menu shortcut"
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
[ ! -e "$menu" ] || fail "the Start-menu folder is left"
for key in "$uninstall_key" 'HKLM\Software\Scene viewer developers'; do
  if "$WINE" reg query "$key" >/dev/null 2>&1; then fail "the registry key $key is left"; fi
done
echo "release checks ok"
