#!/usr/bin/env bash
# Usage: packages.sh GROUP...
# Prints the Debian packages of the named groups of packages.txt, one a line,
# each once, in the order they first appear. An unknown group is an error.
set -euo pipefail
list="$(cd "$(dirname "$0")" && pwd)/packages.txt"
[ $# -gt 0 ] || { echo "usage: packages.sh GROUP..." >&2; exit 2; }
awk -v groups="$*" '
  BEGIN { n = split(groups, g, " "); for (i = 1; i <= n; i++) want[g[i]] = 1 }
  /^[[:space:]]*(#|$)/ { next }
  {
    name = $1; sub(/:$/, "", name)
    if (!(name in want)) next
    found[name] = 1
    for (i = 2; i <= NF; i++) if (!seen[$i]++) print $i
  }
  END {
    for (i = 1; i <= n; i++) if (!(g[i] in found)) { print "packages.sh: no group " g[i] > "/dev/stderr"; bad = 1 }
    exit bad
  }' "$list"
