#!/usr/bin/env bash
# Usage: archives.sh WHO KEY... [-- NOTE]
# Checks that the source archives KEY... (GL4ES, GLU, FREEGLUT) that
# cmake/third_party.cmake describes are in their folder with their SHA-256.
# When one is not, prints one message for WHO that names every such archive,
# what it is for and where its source is published, then the two ways to
# point the build at them (and NOTE, if given), and exits with status 1.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
who=$1
shift
keys=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  keys+=("$1")
  shift
done
note=${2:-}
# The check is CMake's (cmake/third_party.cmake holds the archives' facts).
command -v cmake >/dev/null || bash "$root/tools/lib/ensure-packages.sh" build
problems=$(cmake -DCHECK="${keys[*]}" -DWHO="$who" -DNOTE="$note" -P "$root/cmake/third_party.cmake" 2>&1)
if [ -n "$problems" ]; then
  printf '%s\n' "$problems" >&2
  exit 1
fi
