#!/usr/bin/env bash
# Holds the reference pages (README.md, docs/*.md) to the checkout: every
# name they cite must exist where they say, and the figures they quote from
# the code must be the code's. A failure names the page and line, the name
# and where it was looked for.
#
#   check-docs.sh [ROOT]     ROOT defaults to this checkout
#
# What a page cites, in `code` spans and links:
#   - a link's target (and its #anchor, a heading of that page);
#   - a path under one of the checkout's folders or a file at its top: it
#     must be tracked (NAME, VERSION and the like stand for any name);
#   - a file name alone: a tracked file's name, or a file that the build or
#     the tests name (a build's output);
#   - a CTest name (docs.*, e2e.*, ...) or GoogleTest suite or case
#     (SuiteTest.Case): a test that tests/ defines;
#   - a preset (`preset x`, `--preset x`): one of the two CMakePresets.json;
#   - a script's option (`bash tools/x.sh --opt`): in that script;
#   - an environment variable, CMake option or named constant (CAPS_NAME,
#     kName, snake_name, camelName), and any --option alone: in a file that
#     the same table row cites, or, outside tables, in a file of the checkout
#     that is not a page.
# Records (docs/records/) are not checked: they say what was, on their date.
# Each record must have the four headings and be linked from a page.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root"
source tools/lib/fail.sh

# Names of other software that the pages explain (GL's, Windows', the
# browsers' and gl4es's own), which no file here spells out.
external=" GL_FLAT WS_CLIPCHILDREN WS_CLIPSIBLINGS LIBGL_BATCH LIBGL_AVOID24BITS
  CMAKE_BUILD_PARALLEL_LEVEL CTEST_PARALLEL_LEVEL CMAKE_TOOLCHAIN_FILE VCPKG_ROOT
  GL_TEXTURE_2D gl_FlatVertex SetDateSave UseXComposite bufferSubData bindBuffer
  texImage2D innerText "

external=" $(echo $external) "
pages=(README.md docs/*.md)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git ls-files >"$work/tracked"
# Every tracked file and every folder above one.
awk -F/ '{ print; p = $1; for (i = 2; i <= NF; i++) { print p; p = p "/" $i } }' "$work/tracked" |
  sort -u >"$work/paths"
# The files that are not pages: where a name must stand.
grep -v -e '^README\.md$' -e '^docs/' "$work/tracked" | while read -r f; do
  [ -f "$f" ] && printf '%s\n' "$f"
done >"$work/sources"
sed -n 's/.*"name": "\([^"]*\)".*/\1/p' CMakePresets.json web/CMakePresets.json | sort -u >"$work/presets"

problems=0
problem() {
  echo "$1: $2" >&2
  problems=$((problems + 1))
}

# in_files NAME FILE...: NAME stands as a whole word in one of the files.
in_files() {
  local name=$1
  shift
  [ $# -gt 0 ] && grep -qsF -e "$name" "$@" 2>/dev/null &&
    grep -qsE -e "(^|[^A-Za-z0-9_-])$(sed 's/[][\.*^$+?(){}|/]/\\&/g' <<<"$name")($|[^A-Za-z0-9_-])" "$@"
}

# in_sources NAME: in a file of the checkout that is not a page.
in_sources() {
  xargs -d '\n' grep -lsF -e "$1" <"$work/sources" >"$work/hits" 2>/dev/null || true
  [ -s "$work/hits" ] || return 1
  local hits=()
  mapfile -t hits <"$work/hits"
  in_files "$1" "${hits[@]}"
}

# is_target NAME: a program or library that a CMakeLists.txt builds.
is_target() {
  grep -v -e '^README\.md$' -e '^docs/' "$work/tracked" | grep -E '(^|/)CMakeLists\.txt$|\.cmake$' |
    xargs -d '\n' grep -qsE "add_(executable|library)\($1[ )]"
}

# The cited names, one a line: PAGE:LINE TAB KIND TAB NAME TAB ROW'S FILES.
awk -v pathsfile="$work/paths" '
  BEGIN { while ((getline p < pathsfile) > 0) tracked[p] = 1 }
  FNR == 1 { fence = 0; dir = FILENAME; sub(/[^\/]*$/, "", dir) }
  /^```/ { fence = !fence; next }
  fence || /^    / { next }
  /^#/ { heading = $0; sub(/^#+ /, "", heading) }
  {
    at = FILENAME ":" FNR
    line = $0
    row = ""
    # Links: [text](target)
    rest = line
    while (match(rest, /\]\([^) ]+\)/)) {
      target = substr(rest, RSTART + 2, RLENGTH - 3)
      rest = substr(rest, RSTART + RLENGTH)
      if (target ~ /^(https?|mailto):/) continue
      anchor = ""
      if (index(target, "#")) { anchor = substr(target, index(target, "#") + 1); target = substr(target, 1, index(target, "#") - 1) }
      file = (target == "") ? FILENAME : dir target
      while (sub(/[^\/]*\/\.\.\//, "", file)) {}
      print at "\tlink\t" file "\t" anchor
      if (/^\|/) row = row " " file
    }
    # Code spans, word by word.
    rest = line
    n = 0
    while (match(rest, /`[^`]+`/)) {
      span[++n] = substr(rest, RSTART + 1, RLENGTH - 2)
      before[n] = substr(rest, 1, RSTART - 1)
      rest = substr(rest, RSTART + RLENGTH)
    }
    for (i = 1; i <= n; i++) {
      if (before[i] ~ /presets? $/ || before[i] ~ /presets? (are|`[a-z-]+`,? (and )?)*$/) print at "\tpreset\t" span[i]
      w = split(span[i], word, / +/)
      script = ""
      for (j = 1; j <= w; j++) {
        t = word[j]
        sub(/[,;:.)]+$/, "", t); sub(/^\(/, "", t)
        if (t == "--preset" && j < w) { print at "\tpreset\t" word[j + 1]; j++; continue }
        if (t ~ /^(src|tests|tools|docs|packaging|web|cmake|bench|textures|\.ci)(\/|$)/ || t in tracked) {
          g = t
          gsub(/YYYY-MM-DD-topic|NAME|VERSION|ARCH|NxN|SUITE/, "*", g)
          print at "\tpath\t" g
          if (g ~ /\.sh$/ && j > 1 && word[j - 1] == "bash") script = g
          if (/^\|/) row = row " " g
          continue
        }
        if (t ~ /^-/) {
          if (script != "") print at "\tscript-option\t" t "\t" script
          else if (j == 1 && t ~ /^--[a-z]/) { sub(/=.*/, "", t); cited[at] = cited[at] "\t" t }
          continue
        }
        if (j > 1 || w > 2) continue
        # The index of the scripts options: each word is one of the row script.
        if (heading == "Options of the scripts" && /^\|/ && t ~ /^[a-z][a-z-]*$/) { cited[at] = cited[at] "\t" t; continue }
        if (t ~ /^(docs|e2e|bench|install|run|scripts|build)\.[a-z0-9_.]+$/) { print at "\ttest\t" t; continue }
        if (t ~ /^[A-Z][A-Za-z0-9]*Test(\.[A-Za-z0-9_]+)?$/) { print at "\tgtest\t" t; continue }
        if (t ~ /^[A-Za-z0-9_-]+\.(sh|cmake|cpp|h|c|js|json|patch|supp|budget|tsv|in|exe)$/) { print at "\tfile\t" t; continue }
        sub(/=.*/, "", t); sub(/\(\)$/, "", t)
        if (t ~ /^[A-Z][A-Z0-9]*_[A-Z0-9_]+$/ || t ~ /^k[A-Z][A-Za-z0-9]+$/ ||
            t ~ /^[a-z][a-z0-9]*(_[a-z0-9]+)+$/ || t ~ /^[a-z][a-z0-9]*[A-Z][A-Za-z0-9]*$/)
          cited[at] = cited[at] "\t" t
      }
    }
    if (at in cited) {
      m = split(substr(cited[at], 2), names, "\t")
      for (k = 1; k <= m; k++) print at "\tname\t" names[k] "\t" (/^\|/ ? row : "")
      delete cited[at]
    }
  }' "${pages[@]}" >"$work/cited"

# A page's headings as anchors: lower case, punctuation dropped, spaces as -.
anchors() {
  sed -n 's/^#\{1,6\} \(.*\)/\1/p' "$1" | tr 'A-Z' 'a-z' | sed 's/[^a-z0-9 _-]//g; s/ /-/g'
}

while IFS=$'\t' read -r at kind name where; do
  case $kind in
    link)
      if ! grep -qxF -e "${name%/}" "$work/paths"; then
        problem "$at" "link to $name: no such file or folder in the checkout"
      elif [ -n "$where" ] && ! grep -qxF -e "$where" <<<"$(anchors "$name")"; then
        problem "$at" "link to $name#$where: no such heading there"
      fi ;;
    path)
      # shellcheck disable=SC2053
      if [[ $name == *'*'* ]]; then
        grep -q "^${name//\*/[^/]*}\$" "$work/paths" || problem "$at" "$name: matches no file of the checkout"
      else
        # Or a build's output that a file here names (bench/frame_bench).
        base=${name##*/}
        grep -qxF -e "${name%/}" "$work/paths" || { [[ $base == *.* ]] && in_sources "$base"; } ||
          is_target "${base%.*}" ||
          problem "$at" "$name: no such file or folder in the checkout, and nothing here makes one"
      fi ;;
    file)
      grep -qE "(^|/)${name//./\\.}\$" "$work/tracked" || in_sources "$name" ||
        problem "$at" "$name: no file of that name, and nothing here makes one" ;;
    test)
      base=$name
      [[ $name =~ \.[0-9]+$ ]] && base="${name%.*}.\${"
      grep -qF -e "$base" tests/CMakeLists.txt tests/*.cmake ||
        problem "$at" "$name: no such test in tests/" ;;
    gtest)
      suite=${name%%.*} case=
      [ "$suite" != "$name" ] && case=${name#*.}
      if [ -n "$case" ]; then
        grep -qE "^TEST(_F|_P)?\($suite, *$case\)" tests/*.cpp
      else
        grep -qE "^(TEST(_F|_P)?\($suite,|(class|struct) $suite\b)" tests/*.cpp tests/support/*.h
      fi ||
        problem "$at" "$name: no such GoogleTest case in tests/" ;;
    preset)
      grep -qxF -e "$name" "$work/presets" || problem "$at" "preset $name: not in CMakePresets.json or web/CMakePresets.json" ;;
    script-option)
      in_files "$name" "$where" || problem "$at" "$name: not an option of $where" ;;
    name)
      [[ $external == *" $name "* ]] && continue
      if [ -n "$where" ]; then
        read -ra files <<<"$(tr ' ' '\n' <<<"$where" | sort -u | tr '\n' ' ')"
        in_files "$name" "${files[@]}" || problem "$at" "$name: not in ${files[*]}"
      else
        in_sources "$name" || problem "$at" "$name: not in any file of the checkout but the pages"
      fi ;;
  esac
done <"$work/cited"

# The index of the scripts' options names every command of tools/texts.sh.
row=$(grep -n '^|.*(\.\./tools/texts\.sh)' docs/developing.md || true)
for command in $(sed -n 's/.*echo "usage: $0 \(.*\)" >&2/\1/p' tools/texts.sh | tr '|' '\n' | awk '{ print $1 }'); do
  grep -qF "\`$command\`" <<<"$row" || problem "docs/developing.md:${row%%:*}" "tools/texts.sh's command $command is not in its row"
done

# Records: the four headings, and a page that links each.
for record in docs/records/*.md; do
  [ -e "$record" ] || continue
  for heading in Context Decision Consequences Figures; do
    grep -qx "## $heading" "$record" || problem "$record" "no heading \"## $heading\""
  done
  grep -qF "records/${record##*/}" "${pages[@]}" || problem "$record" "no reference page links it"
done

# Figures that the pages quote from the code.
# The drift: the eye starts at (ex, ey, ez) looking at (cx, cy, cz) and moves
# by the drift's step in x and z; a point vanishes once its depth along the
# view passes the far plane. The key table names the step at which the back
# wall's first corner does, and the step at which the look-at point does.
state() { sed -n "s/.*X(int, $1, \(-\?[0-9]*\)).*/\1/p" src/state/scene_state.h; }
far=$(sed -n 's/.*constexpr double kFar = \([0-9.]*\);.*/\1/p' src/render/frame.cpp)
step_x=$(sed -n 's/.*ex = saturating_add(ex, \([0-9]*\));.*/\1/p' src/input/animation.cpp)
step_z=$(sed -n 's/.*ez = saturating_add(ez, \([0-9]*\));.*/\1/p' src/input/animation.cpp)
wall=$(awk '/Back wall/ { on = 1; next } on && /\{.*\}/ { gsub(/[{}f,]/, " "); print $1, $2, $3; if (++n == 4) exit }' src/render/floor.cpp)
[ -n "$far" ] && [ -n "$step_x" ] && [ -n "$step_z" ] && [ "$(wc -l <<<"$wall")" -eq 4 ] ||
  fail "the drift's far plane, step or the back wall's corners not found in src/"
read -r wall_step centre_step < <(awk -v far="$far" -v sx="$step_x" -v sz="$step_z" \
  -v ex="$(state ex)" -v ey="$(state ey)" -v ez="$(state ez)" \
  -v cx="$(state cx)" -v cy="$(state cy)" -v cz="$(state cz)" -v wall="$wall" '
  function vanishes(n, px, py, pz,   x, z, dx, dy, dz) {
    x = ex + n * sx; z = ez + n * sz
    dx = cx - x; dy = cy - ey; dz = cz - z
    return ((px - x) * dx + (py - ey) * dy + (pz - z) * dz) / sqrt(dx * dx + dy * dy + dz * dz) > far
  }
  BEGIN {
    split(wall, c, /[ \n]+/)
    for (n = 0; !w; n++) for (i = 0; i < 4; i++) if (vanishes(n, c[3 * i + 1], c[3 * i + 2], c[3 * i + 3])) w = n
    for (n = 0; !vanishes(n, cx, cy, cz); n++) {}
    print w, n
  }')
drift=$(grep -n '^`x`' packaging/keys.tsv)
for want in "at step $wall_step the back wall" "at step $centre_step the scene's centre"; do
  grep -qF "$want" <<<"$drift" ||
    problem "packaging/keys.tsv:${drift%%:*}" "the drift: want \"$want\" (far plane $far, step $step_x, $step_z)"
done

# The exit statuses of the table are the program's own.
want=$(sed -n 's/.*k[A-Za-z]*Status = \([0-9]*\).*/\1/p' src/state/exit_status.h | sort -n | tr '\n' ' ')
have=$(awk -F '\t' 'NR > 1 && $1 != 0 { print $1 }' packaging/exit-status.tsv | sort -n | tr '\n' ' ')
[ "$want" = "$have" ] ||
  problem packaging/exit-status.tsv "statuses $have, but src/state/exit_status.h has $want"

# The texture's size in bytes.
bytes=$(($(sed -n 's/.*kTextureWidth = \([0-9]*\);.*/\1/p' src/render/texture_loader.h) *
  $(sed -n 's/.*kTextureHeight = \([0-9]*\);.*/\1/p' src/render/texture_loader.h) * 3))
grep -q "$bytes bytes in all" packaging/texts/textures.md ||
  problem packaging/texts/textures.md "want \"$bytes bytes in all\" (src/render/texture_loader.h)"

# The two windows' sizes in the scene's description.
main=$(sed -n 's/.*constexpr int kMainSize = \([0-9]*\);.*/\1/p' src/main.cpp)
inset=$(sed -n 's/.*constexpr int kInsetSize = \([0-9]*\);.*/\1/p' src/main.cpp)
for size in "$main × $main window" "$inset × $inset inset"; do
  grep -qF "$size" packaging/texts/description.md ||
    problem packaging/texts/description.md "want \"$size\" (src/main.cpp)"
done

[ "$problems" -eq 0 ] || fail "$problems names or figures of the pages do not match the checkout"
echo "the pages' $(wc -l <"$work/cited") citations and the figures from the code hold"
