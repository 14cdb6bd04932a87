#!/usr/bin/env bash
# Checks that tools/release.sh makes the same bytes from the same commit: runs
# it in a fresh clone of this checkout's commit (new build trees, so the
# builds themselves run again, not only the packing) and compares its
# downloads with those in DIST_DIR, which the checkout's own run made.
#
#   bash tests/release/reproducible.sh [DIST_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
dist=$(realpath "${1:-$root/dist}")
[ -f "$dist/SHA256SUMS" ] || { echo "no $dist/SHA256SUMS: run tools/release.sh" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The clone gets the shared source archives beside it, as the checkout has them.
git clone -q --no-local "$root" "$work/clone"
git -C "$work/clone" checkout -q "$(git -C "$root" rev-parse HEAD)"
ln -s "$(realpath "$root/../shared")" "$work/shared"
bash "$work/clone/tools/release.sh" >"$work/release.log" 2>&1 || { cat "$work/release.log" >&2; exit 1; }

if ! diff -u "$dist/SHA256SUMS" "$work/clone/dist/SHA256SUMS" >&2; then
  # The second run's downloads are kept; for a zip, its entries' checksums
  # say which files differ.
  kept=$root/build/reproducible
  rm -rf "$kept"
  cp -a "$work/clone/dist" "$kept"
  crcs() { unzip -v "$1" | awk 'length($7) == 8 && $7 ~ /^[0-9a-f]+$/ { print $7, $8 }'; }
  for zip in "$dist"/*.zip; do
    diff <(crcs "$zip") <(crcs "$kept/$(basename "$zip")") >&2 || true
  done
  echo "FAIL: a second run of the release command made other bytes (they are in $kept)" >&2
  exit 1
fi
echo "reproducible: a fresh clone made the same $(wc -l <"$dist/SHA256SUMS") downloads"
