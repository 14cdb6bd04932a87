#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it
# (style in .clang-format). Names the files; `clang-format -i FILE` fixes one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash tools/lib/ensure-packages.sh format

mapfile -t files < <(git ls-files '*.cpp' '*.h')
drift=()
for f in "${files[@]}"; do
  clang-format --dry-run --Werror "$f" 2>/dev/null || drift+=("$f")
done
if [ ${#drift[@]} -gt 0 ]; then
  echo "Not formatted (clang-format -i fixes them):" >&2
  printf '  %s\n' "${drift[@]}" >&2
  exit 1
fi
echo "format ok: ${#files[@]} files"
