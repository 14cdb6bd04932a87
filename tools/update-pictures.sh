#!/usr/bin/env bash
# Usage: update-pictures.sh
# Rebuilds the program as the test command does and makes again, from the
# states of tests/pictures/states.sh: the reference pictures
# (tests/pictures/NAME.png), the gallery's small pictures
# (docs/gallery/NAME.png) and the README's gallery table. Run it after a
# deliberate change to what the program shows, then review the changed PNGs
# in the diff before committing them. A picture whose pixels did not change
# keeps its file, so the diff shows only real changes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/test"
refs="$root/tests/pictures"
gallery="$root/docs/gallery"
readme="$root/README.md"

bash "$root/tools/lib/ensure-packages.sh" pictures
(cd "$root" && cmake --preset test >/dev/null &&
  cmake --build --preset test -j "$(nproc)" --target viewer textures)
source "$root/tools/lib/viewer-window.sh"
viewer_title "$build"

new=$(mktemp -d)
trap 'rm -rf "$new"' EXIT
bash "$refs/capture.sh" "$build/src/viewer" "$build/share" "$new"

source "$root/tools/lib/fail.sh"
source "$refs/lib.sh"
source "$root/tools/lib/pixels.sh"
mapfile -t names < <(state_names)

# Puts $1 in place of $2 unless both show the same pixels.
replace_if_changed() {
  if [ -f "$2" ] && [ "$(pixels_changed "$1" "$2")" = 0 ]; then
    return 0
  fi
  cp "$1" "$2"
  echo "changed: ${2#"$root"/}"
}

mkdir -p "$gallery"
for name in "${names[@]}"; do
  replace_if_changed "$new/$name.png" "$refs/$name.png"
  convert "$new/$name.png" -resize 200x200 -strip "$new/$name-small.png"
  replace_if_changed "$new/$name-small.png" "$gallery/$name.png"
done
# Pictures of states that are no longer in the table.
for file in "$refs"/*.png "$gallery"/*.png; do
  [ -e "$file" ] || continue
  base=$(basename "$file" .png)
  printf '%s\n' "${names[@]}" | grep -qxF "$base" || { rm "$file"; echo "removed: ${file#"$root"/}"; }
done

# How the README shows one state's input words (see states.sh).
describe_input() {
  local word out=() dx dy
  [ -n "$1" ] || { echo "start-up, no input"; return; }
  for word in $1; do
    case "$word" in
      ldrag:*)
        dx=${word#ldrag:} dy=${dx#*,} dx=${dx%,*}
        out+=("left drag ${dx#-} px $([ "$dx" -lt 0 ] && echo left || echo right), ${dy#-} px $([ "$dy" -lt 0 ] && echo up || echo down)")
        ;;
      rdrag:*)
        dy=${word#rdrag:}
        out+=("right drag ${dy#-} px $([ "$dy" -lt 0 ] && echo up || echo down) in one move")
        ;;
      Left) out+=("←") ;;
      Right) out+=("→") ;;
      Up) out+=("↑") ;;
      Down) out+=("↓") ;;
      ?\*[0-9]*) out+=("\`${word%%\**}\` × ${word#*\*}") ;;
      *) out+=("\`$word\`") ;;
    esac
  done
  echo "${out[*]}"
}

# The gallery: three pictures a row, each with its input and caption.
table="$new/gallery.md"
{
  echo "<!-- gallery start: made by tools/update-pictures.sh, do not edit by hand -->"
  echo "| | | |"
  echo "|---|---|---|"
  row=()
  for name in "${names[@]}"; do
    row+=("![$name](docs/gallery/$name.png)<br>$(describe_input "$(state_field "$name" 1)")<br>$(state_field "$name" 2)")
    if [ ${#row[@]} -eq 3 ]; then
      printf '| %s | %s | %s |\n' "${row[@]}"
      row=()
    fi
  done
  if [ ${#row[@]} -gt 0 ]; then
    while [ ${#row[@]} -lt 3 ]; do row+=(" "); done
    printf '| %s | %s | %s |\n' "${row[@]}"
  fi
  echo
  mapfile -t gl <"$new/renderer.txt"
  echo "The pictures were made with the GL renderer ${gl[0]}, OpenGL ${gl[1]}, on Xvfb."
  echo "<!-- gallery end -->"
} >"$table"

grep -q '^<!-- gallery start' "$readme" && grep -q '^<!-- gallery end -->' "$readme" ||
  fail "README.md has no gallery markers"
awk -v table="$table" '
  /^<!-- gallery start/ { while ((getline line < table) > 0) print line; skip = 1; next }
  /^<!-- gallery end -->/ { skip = 0; next }
  !skip { print }
' "$readme" >"$new/README.md"
cmp -s "$new/README.md" "$readme" || { cp "$new/README.md" "$readme"; echo "changed: README.md"; }
echo "pictures up to date"
