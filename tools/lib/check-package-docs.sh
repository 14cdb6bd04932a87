#!/usr/bin/env bash
# Usage: check-package-docs.sh
# Fails when the docs' package lines drift from tools/lib/packages.txt: the
# README's Set-up must show the apt line of the groups build and source, and
# every `apt-get install` or `apt install` in README.md and docs/*.md (code
# lines and inline code) may name only packages of the manifest (or .deb
# files by path).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
status=0

want="apt-get install $(bash "$here/packages.sh" build source | paste -sd ' ')"
mapfile -t setup < <(awk '/^## / { inside = ($0 == "## Set-up") } inside && /^    apt-get install / { sub(/^    /, ""); print }' \
  "$root/README.md")
if [ ${#setup[@]} -ne 1 ] || [ "${setup[0]}" != "$want" ]; then
  echo "README.md's Set-up should show the one line: $want" >&2
  printf '  it shows: %s\n' "${setup[@]:-nothing}" >&2
  status=1
fi

known=$(awk '!/^[[:space:]]*(#|$)/ { for (i = 2; i <= NF; i++) print $i }' "$here/packages.txt" | sort -u)
cd "$root"
# Each install command's package words: after "install", up to a shell
# operator or comment, without options, paths and placeholders.
while IFS=: read -r file line words; do
  for word in $words; do
    grep -qxF -- "$word" <<<"$known" ||
      { echo "$file:$line: '$word' is not a package of tools/lib/packages.txt" >&2; status=1; }
  done
done < <(awk '
  function scan(text,   n, w, i, out) {
    n = split(text, w, /[[:space:]]+/); out = ""
    for (i = 1; i <= n; i++) {
      if (w[i] ~ /^(&&|\|\||;|\||#)/) break
      if (w[i] == "" || w[i] ~ /^-|\/|^\.\.\.$|^…$/) continue
      out = out " " w[i]
    }
    if (out != "") print FILENAME ":" FNR ":" out
  }
  {
    text = $0
    if (text ~ /^    /) { if (match(text, /apt(-get)? install /)) scan(substr(text, RSTART + RLENGTH)) ; next }
    while (match(text, /`[^`]*`/)) {
      span = substr(text, RSTART + 1, RLENGTH - 2); text = substr(text, RSTART + RLENGTH)
      if (match(span, /apt(-get)? install /)) scan(substr(span, RSTART + RLENGTH))
    }
  }' README.md docs/*.md)
[ "$status" -eq 0 ] && echo "package lines ok"
exit "$status"
