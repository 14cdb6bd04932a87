#!/usr/bin/env bash
# The key table lives once, in packaging/keys.tsv (input TAB description, in
# Markdown); README.md's table and the manual page's key list are made from it.
#
#   keys.sh readme         rewrites README.md's table between its markers
#   keys.sh check          fails if README.md's table is not what `readme` makes
#   keys.sh man IN VERSION OUT
#                          writes the manual page: IN with its @KEYS@ line
#                          replaced by the key list, @VERSION@ by VERSION
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
keys=$root/packaging/keys.tsv
readme=$root/README.md
begin='<!-- key table: made from packaging/keys.tsv by tools/keys.sh readme -->'
end='<!-- end of key table -->'

usage() {
  echo "usage: $0 readme | check | man IN VERSION OUT" >&2
  exit 2
}

# The Markdown table: the header line of keys.tsv, then one row per key.
markdown_table() {
  awk -F '\t' 'NF != 2 { printf "keys.tsv line %d: want 2 tab-separated fields\n", NR > "/dev/stderr"; exit 1 }
    NR == 1 { print "| " $1 " | " $2 " |"; print "|---|---|"; next }
    { print "| " $1 " | " $2 " |" }' "$keys"
}

# README.md with the lines between the markers replaced by the table.
readme_with_table() {
  local table
  table=$(markdown_table)
  # Through the environment: awk -v would read backslashes as escapes.
  BEGIN_MARK=$begin END_MARK=$end TABLE=$table awk '
    BEGIN { begin = ENVIRON["BEGIN_MARK"]; end = ENVIRON["END_MARK"] }
    $0 == begin { print; print ""; print ENVIRON["TABLE"]; print ""; skip = 1; seen++; next }
    $0 == end { skip = 0; seen++ }
    !skip { print }
    END { if (seen != 2) { print "README.md: key table markers missing" > "/dev/stderr"; exit 1 } }' "$readme"
}

# The key list as roff: one .TP entry per key. Markdown code and strong text
# become bold, emphasis italic; characters outside ASCII become groff escapes
# so that the page renders the same in any locale.
roff_keys() {
  awk -F '\t' '
    function spans(s, on, off, mark, len,    out) {
      out = ""
      while (match(s, mark)) {
        out = out substr(s, 1, RSTART - 1) on substr(s, RSTART + len, RLENGTH - 2 * len) off
        s = substr(s, RSTART + RLENGTH)
      }
      return out s
    }
    function roff(s) {
      gsub(/\\/, "\\e", s)
      # A minus in code is a real minus (the key "-", options), not a hyphen.
      while (match(s, /`[^`]*`/)) {
        code = substr(s, RSTART + 1, RLENGTH - 2)
        gsub(/-/, "\\-", code)
        s = substr(s, 1, RSTART - 1) "\\fB" code "\\fR" substr(s, RSTART + RLENGTH)
      }
      s = spans(s, "\\fB", "\\fR", "[*][*][^*]+[*][*]", 2)
      s = spans(s, "\\fI", "\\fR", "[*][^*]+[*]", 1)
      gsub(/←/, "\\(<-", s); gsub(/→/, "\\(->", s)
      gsub(/↑/, "\\(ua", s); gsub(/↓/, "\\(da", s)
      gsub(/°/, "\\(de", s); gsub(/−/, "\\(mi", s)
      gsub(/×/, "\\(mu", s); gsub(/…/, "\\[u2026]", s)
      return s
    }
    NR == 1 { next }
    { print ".TP"; print "\\&" roff($1); print "\\&" roff($2) }' "$keys"
}

case ${1:-} in
  readme)
    [ $# -eq 1 ] || usage
    new=$(readme_with_table)
    printf '%s\n' "$new" >"$readme"
    ;;
  check)
    [ $# -eq 1 ] || usage
    if ! diff -u "$readme" <(readme_with_table) >&2; then
      echo "README.md's key table is not made from packaging/keys.tsv: run bash tools/keys.sh readme" >&2
      exit 1
    fi
    ;;
  man)
    [ $# -eq 4 ] || usage
    list=$(roff_keys)
    KEYS=$list VERSION=$3 awk '
      $0 == "@KEYS@" { print ENVIRON["KEYS"]; next }
      { gsub(/@VERSION@/, ENVIRON["VERSION"]); print }' "$2" >"$4.tmp"
    # Raw UTF-8 would need groff's preconv: every other character needs an escape above.
    if LC_ALL=C grep -nP '[^\x00-\x7F]' "$4.tmp" >&2; then
      echo "the manual page has characters outside ASCII: give them escapes in tools/keys.sh" >&2
      rm -f "$4.tmp"
      exit 1
    fi
    mv "$4.tmp" "$4"
    ;;
  *) usage ;;
esac
