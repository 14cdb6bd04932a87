#!/usr/bin/env bash
# A checkout without the source archives (VIEWER_THIRD_PARTY_DIR naming an
# empty folder, as a clone without ../shared has none): tools/web.sh,
# tools/windows.sh and tools/release.sh each stop at once with status 1 and
# one message that names every archive it needs, what each is for and where
# its source is published, and the two ways to point the build at them.
# They build nothing and install nothing first, and the release leaves dist/
# as it was.
#
#   bash tests/e2e/missing_archives.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$root/tools/lib/fail.sh"
mkdir "$work/empty"

# What the runs may not change: the three scripts' build folders and dist/.
state() {
  (cd "$root" && find build/web build/windows build/dist dist -maxdepth 1 -printf '%p %T@\n' 2>/dev/null | sort
    [ ! -f dist/SHA256SUMS ] || cat dist/SHA256SUMS)
}
before=$(state)

# script, then the archives it needs.
for run in "tools/web.sh gl4es-17f0894e glu-2fed2bd freeglut-3.4.0" \
  "tools/windows.sh freeglut-3.4.0" \
  "tools/release.sh gl4es-17f0894e glu-2fed2bd freeglut-3.4.0"; do
  read -r script archives <<<"$run"
  status=0
  VIEWER_THIRD_PARTY_DIR=$work/empty timeout 60 bash "$root/$script" >"$work/out" 2>&1 || status=$?
  [ "$status" -eq 1 ] || { cat "$work/out" >&2; fail "$script exited with $status, not 1"; }
  [ "$(grep -c 'Source archives that this build needs' "$work/out")" -eq 1 ] ||
    { cat "$work/out" >&2; fail "$script did not say it once"; }
  for archive in $archives; do
    grep -q "^  $archive.tar.gz: missing\. For " "$work/out" || { cat "$work/out" >&2; fail "$script does not name $archive"; }
  done
  [ "$(grep -c '^    Upstream: .*https://' "$work/out")" -eq "$(wc -w <<<"$archives")" ] ||
    { cat "$work/out" >&2; fail "$script does not say where each archive's source is"; }
  grep -q 'beside the checkout' "$work/out" && grep -q VIEWER_THIRD_PARTY_DIR "$work/out" ||
    { cat "$work/out" >&2; fail "$script does not say where to put the archives"; }
  # Nothing before or after it: no package installed, no build begun.
  ! grep -qE 'Installing |^-- |^==|Building|\[ *[0-9]+%\]' "$work/out" ||
    { cat "$work/out" >&2; fail "$script went on past the message"; }
  echo "$script: names $archives, then stops"
done
[ "$(state)" = "$before" ] || fail "the runs changed build/ or dist/"
echo "missing archives ok: each script stops with one message; build/ and dist/ untouched"
