#!/usr/bin/env bash
# The texts that README.md, the manual page, the web page and the Windows
# README share live once, in packaging/: the key table in keys.tsv (input TAB
# description, in Markdown), the exit statuses in exit-status.tsv (status TAB
# when, in Markdown, TAB "all" or "x11" for the desktops it happens on TAB
# when, in Windows' words, for the rows of "all"), and
# the scene's description, the note on the two animations and the texture
# format in texts/*.md (Markdown paragraphs, and code blocks indented by four
# spaces). This script writes them into the four, and the description's first
# paragraph, one line of plain text, into the desktop entry's Comment (the
# Debian package's description is made from the same file, in
# cmake/package.cmake).
#
#   texts.sh readme        rewrites README.md's copies between their markers
#                          and the desktop entry's Comment
#   texts.sh check         fails if those are not what `readme` makes, or if
#                          the manual page's date is typed, not @DATE@
#   texts.sh man IN VERSION OUT
#                          writes the manual page: IN with its @DESCRIPTION@,
#                          @KEYS@, @ANIMATIONS@, @TEXTURES@ and @EXIT_STATUS@
#                          lines replaced by the texts, @VERSION@ by VERSION
#                          and @DATE@ by the newest changelog entry's date
#   texts.sh windows-readme IN VERSION OUT
#                          writes the Windows README, plain ASCII text with
#                          CR LF line ends: IN with the same lines replaced
#                          (the exit statuses that Windows has, in its words;
#                          commands in code blocks as cmd.exe and PowerShell
#                          take them)
#   texts.sh page IN TITLE OUT
#                          writes the web page: IN with @TITLE@ replaced by
#                          TITLE and @KEYS@ by the key table, in HTML
#   texts.sh text IN TITLE OUT
#                          writes a plain text file: IN with @TITLE@ replaced
#                          by TITLE, @DESCRIPTION@ by the description and
#                          @KEYS@ by the key list, as plain text
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
packaging=$root/packaging
keys=$packaging/keys.tsv
statuses=$packaging/exit-status.tsv
readme=$root/README.md
changelog=$packaging/changelog
manual=$packaging/scene-viewer.1.in
desktop=$packaging/scene-viewer.desktop
# Menus show the Comment as a one-line tooltip.
comment_limit=80

# README.md's generated parts: marker name and source, in packaging/.
blocks=("description:texts/description.md" "key table:keys.tsv"
  "animations:texts/animations.md" "textures:texts/textures.md" "exit statuses:exit-status.tsv")

usage() {
  echo "usage: $0 readme | check | man IN VERSION OUT | windows-readme IN VERSION OUT | page IN TITLE OUT | text IN TITLE OUT" >&2
  exit 2
}

# The newest changelog entry's date, YYYY-MM-DD: the date of the version
# that the manual page describes.
release_date() {
  local line
  line=$(sed -n 's/^ -- .*>  //p' "$changelog" | head -n 1)
  [ -n "$line" ] && date -u -d "$line" +%F 2>/dev/null || {
    echo "packaging/changelog: its newest entry has no date line ( -- NAME <ADDRESS>  DATE)" >&2
    exit 1
  }
}

# keys.tsv's lines, checked: each holds two tab-separated fields.
checked_keys() {
  awk -F '\t' 'NF != 2 { printf "keys.tsv line %d: want 2 tab-separated fields\n", NR > "/dev/stderr"; exit 1 }
    { print }' "$keys"
}

# exit-status.tsv's lines, checked, as two fields: those of the desktops
# named ("all" and "x11"), the status and when it happens; or with "windows",
# the rows of every desktop ("all") as the status and the fourth field, its
# words for Windows users, which each of those rows needs (and the others
# leave empty).
checked_statuses() {
  awk -F '\t' -v where="$1" '
    NF != 4 { printf "exit-status.tsv line %d: want 4 tab-separated fields\n", NR > "/dev/stderr"; exit 1 }
    NR > 1 && ($3 == "all") != ($4 != "") {
      printf "exit-status.tsv line %d: a status of every desktop (\"all\"), and only such a one, has its words for Windows in the fourth field\n", NR > "/dev/stderr"; exit 1
    }
    where == "windows" && (NR == 1 || $3 == "all") { print $1 "\t" $4; next }
    where != "windows" && (NR == 1 || index(" " where " ", " " $3 " ")) { print $1 "\t" $2 }' "$statuses"
}

# A two-field table as Markdown: its header line, then one row per line.
markdown_table() {
  awk -F '\t' '
    NR == 1 { print "| " $1 " | " $2 " |"; print "|---|---|"; next }
    { print "| " $1 " | " $2 " |" }'
}

# A block's Markdown as README.md carries it.
markdown_block() {
  case $1 in
    keys.tsv) checked_keys | markdown_table ;;
    exit-status.tsv) checked_statuses "all x11" | markdown_table ;;
    *) cat "$packaging/$1" ;;
  esac
}

# README.md with the lines between each block's markers replaced by the block.
readme_with_blocks() {
  local text block name source
  text=$(cat "$readme")
  for block in "${blocks[@]}"; do
    name=${block%%:*}
    source=${block#*:}
    # Through the environment: awk -v would read backslashes as escapes.
    text=$(BEGIN_MARK="<!-- $name: made from packaging/$source by tools/texts.sh readme -->" \
      END_MARK="<!-- end of $name -->" BLOCK=$(markdown_block "$source") awk '
      BEGIN { begin = ENVIRON["BEGIN_MARK"]; end = ENVIRON["END_MARK"] }
      $0 == begin { print; print ""; print ENVIRON["BLOCK"]; print ""; skip = 1; seen++; next }
      $0 == end { skip = 0; seen++ }
      !skip { print }
      END { if (seen != 2) { print "README.md: markers of the " begin " missing" > "/dev/stderr"; exit 1 } }' \
      <<<"$text")
  done
  printf '%s\n' "$text"
}

# The desktop entry's Comment: the description's first paragraph, which must
# be one line of plain text within comment_limit characters.
desktop_comment() {
  local comment
  comment=$(awk 'NF == 0 { exit } { print }' "$packaging/texts/description.md")
  if [[ $comment == *$'\n'* || $comment == *[\`*]* || ${#comment} -gt $comment_limit ]]; then
    echo "texts/description.md: the first paragraph is the desktop entry's Comment: one line, no Markdown, at most $comment_limit characters" >&2
    return 1
  fi
  # A tooltip, not a sentence: without its full stop.
  printf '%s\n' "${comment%.}"
}

# The desktop entry with its Comment line made from the description.
desktop_with_comment() {
  local comment
  comment=$(desktop_comment) || return 1
  COMMENT=$comment awk '
    /^Comment=/ { print "Comment=" ENVIRON["COMMENT"]; seen = 1; next }
    { print }
    END { if (!seen) { print "scene-viewer.desktop: no Comment line" > "/dev/stderr"; exit 1 } }' "$desktop"
}

# awk: each span that `mark` matches, its `len` mark characters at either end
# dropped, between `on` and `off`.
spans_function='
  function spans(s, on, off, mark, len,    out) {
    out = ""
    while (match(s, mark)) {
      out = out substr(s, 1, RSTART - 1) on substr(s, RSTART + len, RLENGTH - 2 * len) off
      s = substr(s, RSTART + RLENGTH)
    }
    return out s
  }'

# Markdown spans to roff: code and strong text become bold, emphasis italic;
# characters outside ASCII become groff escapes so that the page renders the
# same in any locale.
roff_functions=$spans_function'
  function glyphs(s) {
    gsub(/←/, "\\(<-", s); gsub(/→/, "\\(->", s)
    gsub(/↑/, "\\(ua", s); gsub(/↓/, "\\(da", s)
    gsub(/°/, "\\(de", s); gsub(/−/, "\\(mi", s)
    gsub(/×/, "\\(mu", s); gsub(/…/, "\\[u2026]", s)
    return s
  }
  function roff(s,    code) {
    gsub(/\\/, "\\e", s)
    # A minus in code is a real minus (the key "-", options), not a hyphen.
    while (match(s, /`[^`]*`/)) {
      code = substr(s, RSTART + 1, RLENGTH - 2)
      gsub(/-/, "\\-", code)
      s = substr(s, 1, RSTART - 1) "\\fB" code "\\fR" substr(s, RSTART + RLENGTH)
    }
    s = spans(s, "\\fB", "\\fR", "[*][*][^*]+[*][*]", 2)
    s = spans(s, "\\fI", "\\fR", "[*][^*]+[*]", 1)
    return glyphs(s)
  }
  # A line of a code block: minus signs and quotes as typed.
  function roff_code(s) {
    gsub(/\\/, "\\e", s); gsub(/-/, "\\-", s); gsub(/\047/, "\\(aq", s)
    return glyphs(s)
  }'

# A two-field table as roff: one .TP entry per line after the header.
roff_table() {
  awk -F '\t' "$roff_functions"'
    NR == 1 { next }
    { print ".TP"; print "\\&" roff($1); print "\\&" roff($2) }'
}

# A texts/*.md file as roff: paragraphs filled, code blocks as examples.
roff_text() {
  awk "$roff_functions"'
    /^    / {
      if (!code) { if (NR > 1) print ".PP"; print ".RS"; print ".EX" }
      code = 1; print "\\&" roff_code(substr($0, 5)); next
    }
    code { print ".EE"; print ".RE"; code = 0 }
    /^$/ { gap = 1; next }
    { if (gap) print ".PP"; gap = 0; print "\\&" roff($0) }
    END { if (code) { print ".EE"; print ".RE" } }' "$packaging/$1"
}

# Markdown spans to plain ASCII text, for the Windows and web READMEs: the marks
# dropped, and the characters outside ASCII spelt in ASCII, so that any
# editor shows them.
plain_functions=$spans_function'
  function plain(s) {
    s = spans(s, "", "", "`[^`]*`", 1)
    s = spans(s, "", "", "[*][*][^*]+[*][*]", 2)
    s = spans(s, "", "", "[*][^*]+[*]", 1)
    gsub(/←/, "<-", s); gsub(/→/, "->", s); gsub(/↑/, "^", s); gsub(/↓/, "v", s)
    gsub(/°/, " degrees", s); gsub(/−/, "-", s); gsub(/×/, "x", s); gsub(/…/, "...", s)
    return s
  }
  # s filled into lines of at most 76 columns, each indented by `indent`.
  function fill(s, indent,    words, n, i, line, out) {
    n = split(s, words, " ")
    line = indent words[1]
    for (i = 2; i <= n; i++) {
      if (length(line) + 1 + length(words[i]) > 76) { out = out line "\n"; line = indent words[i] }
      else line = line " " words[i]
    }
    return out line
  }'

# A two-field table as plain text: each line after the header as its first
# field, indented by 2, then its second filled below it, indented by 6.
plain_table() {
  awk -F '\t' "$plain_functions"'
    NR == 1 { next }
    NR > 2 { print "" }
    { print "  " plain($1); print fill(plain($2), "      ") }'
}

# A texts/*.md file as plain text: paragraphs filled again, code blocks as
# they are.
#
# plain_text FILE windows: the same with each command of a code block as
# Windows' shells take it: ImageMagick 7's command is magick there (convert
# is a program of Windows' own), and cmd.exe and PowerShell quote with double
# quotes, not single ones (the commands hold no double quote, %, $ or `).
plain_text() {
  awk -v shell="${2:-}" "$plain_functions"'
    function windows(s) {
      if (s ~ /["%$`]/) { print "texts/" FILENAME ": a command that Windows shells quote otherwise: " s > "/dev/stderr"; exit 1 }
      sub(/^    convert /, "    magick ", s)
      gsub(/\047/, "\"", s)
      return s
    }
    function flush() { if (para != "") print fill(para, ""); para = "" }
    /^    / { flush(); print shell == "windows" ? windows(plain($0)) : plain($0); next }
    /^$/ { flush(); print; next }
    { para = para == "" ? plain($0) : para " " plain($0) }
    END { flush() }' "$packaging/$1"
}

# The key table as HTML rows (the Markdown escaped, then `code` as kbd,
# **strong** and *emphasis*), with the header line as the table's head.
html_keys() {
  checked_keys | awk -F '\t' "$spans_function"'
    function escape(s) {
      gsub(/&/, "\\&amp;", s); gsub(/</, "\\&lt;", s); gsub(/>/, "\\&gt;", s); gsub(/"/, "\\&quot;", s)
      return s
    }
    function html(s) {
      s = spans(escape(s), "<kbd>", "</kbd>", "`[^`]*`", 1)
      s = spans(s, "<strong>", "</strong>", "[*][*][^*]+[*][*]", 2)
      return spans(s, "<em>", "</em>", "[*][^*]+[*]", 1)
    }
    NR == 1 { print "<thead><tr><th>" html($1) "</th><th>" html($2) "</th></tr></thead>"; print "<tbody>"; next }
    { print "<tr><td>" html($1) "</td><td>" html($2) "</td></tr>" }
    END { printf "</tbody>" }'
}

# awk: a template with its @NAME@ lines replaced by the texts in the
# environment, and @VERSION@ and @TITLE@ within lines by VERSION and TITLE.
fill_template='
  # By hand, not gsub: in gsub an & of the value would stand for the match.
  function put(name, value,    mark, out, i) {
    mark = "@" name "@"
    while ((i = index($0, mark)) > 0) { out = out substr($0, 1, i - 1) value; $0 = substr($0, i + length(mark)) }
    $0 = out $0
  }
  /^@(DESCRIPTION|KEYS|ANIMATIONS|TEXTURES|EXIT_STATUS)@$/ { print ENVIRON[substr($0, 2, length($0) - 2)]; next }
  { put("VERSION", ENVIRON["VERSION"]); put("TITLE", ENVIRON["TITLE"]); put("DATE", ENVIRON["DATE"]); print }'

case ${1:-} in
  text)
    [ $# -eq 4 ] || usage
    KEYS=$(checked_keys | plain_table) DESCRIPTION=$(plain_text texts/description.md) TITLE=$3 \
      awk "$fill_template" "$2" >"$4.tmp"
    mv "$4.tmp" "$4"
    ;;
  readme)
    [ $# -eq 1 ] || usage
    new=$(readme_with_blocks)
    entry=$(desktop_with_comment)
    printf '%s\n' "$new" >"$readme"
    printf '%s\n' "$entry" >"$desktop"
    ;;
  check)
    [ $# -eq 1 ] || usage
    new=$(readme_with_blocks)
    entry=$(desktop_with_comment)
    if ! diff -u "$readme" - <<<"$new" >&2 || ! diff -u "$desktop" - <<<"$entry" >&2; then
      echo "README.md's copies of packaging/keys.tsv and packaging/texts/, or the desktop entry's Comment, are not current: run bash tools/texts.sh readme" >&2
      exit 1
    fi
    grep -q '^\.TH SCENE-VIEWER 1 @DATE@ ' "$manual" || {
      echo "packaging/scene-viewer.1.in: its .TH line must take the date from the changelog (@DATE@), not a typed one" >&2
      exit 1
    }
    release_date >/dev/null
    ;;
  man)
    [ $# -eq 4 ] || usage
    date=$(release_date)
    DESCRIPTION=$(roff_text texts/description.md) KEYS=$(checked_keys | roff_table) \
      ANIMATIONS=$(roff_text texts/animations.md) TEXTURES=$(roff_text texts/textures.md) \
      EXIT_STATUS=$(checked_statuses "all x11" | roff_table) VERSION=$3 DATE=$date \
      awk "$fill_template" "$2" >"$4.tmp"
    # Raw UTF-8 would need groff's preconv: every other character needs an escape above.
    if LC_ALL=C grep -nP '[^\x00-\x7F]' "$4.tmp" >&2; then
      echo "the manual page has characters outside ASCII: give them escapes in tools/texts.sh" >&2
      rm -f "$4.tmp"
      exit 1
    fi
    mv "$4.tmp" "$4"
    ;;
  windows-readme)
    [ $# -eq 4 ] || usage
    DESCRIPTION=$(plain_text texts/description.md) KEYS=$(checked_keys | plain_table) \
      ANIMATIONS=$(plain_text texts/animations.md) TEXTURES=$(plain_text texts/textures.md windows) \
      EXIT_STATUS=$(checked_statuses windows | plain_table) VERSION=$3 awk "$fill_template" "$2" >"$4.tmp"
    if LC_ALL=C grep -nP '[^\x00-\x7F]' "$4.tmp" >&2; then
      echo "the Windows README has characters outside ASCII: spell them in ASCII in tools/texts.sh" >&2
      rm -f "$4.tmp"
      exit 1
    fi
    sed 's/$/\r/' "$4.tmp" >"$4"
    rm -f "$4.tmp"
    ;;
  page)
    [ $# -eq 4 ] || usage
    # The title HTML-escaped.
    title=$(printf '%s' "$3" | sed 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g; s/"/\&quot;/g')
    KEYS=$(html_keys) TITLE=$title awk "$fill_template" "$2" >"$4.tmp"
    mv "$4.tmp" "$4"
    ;;
  *) usage ;;
esac
