#!/usr/bin/env bash
# Usage: ensure-packages.sh GROUP...
# Installs the Debian packages of the named groups of tools/lib/packages.txt
# that are missing. As root it runs apt-get; otherwise it prints, in one line,
# the apt-get command to run as root, and fails. Packages already installed
# cost nothing.
#
# A command that checks every group of its whole run at its start exports
# VIEWER_PACKAGES_CHECKED (its name): a later call that still finds a package
# missing then fails instead of installing it half-way, naming the package,
# since that command's list of groups lacks it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mapfile -t wanted < <(bash "$here/packages.sh" "$@")

# Installed, also while its triggers run or another apt run configures it
# again: a package test elsewhere on the machine sets man-db's triggers going.
missing=()
for pkg in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null |
    grep -qE '^install ok (installed|triggers-pending|triggers-awaited|half-configured)$'; then
    missing+=("$pkg")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ -n "${VIEWER_PACKAGES_CHECKED:-}" ]; then
  echo "Missing half-way through $VIEWER_PACKAGES_CHECKED: ${missing[*]} (groups $*)." >&2
  echo "Add the group to the groups that $VIEWER_PACKAGES_CHECKED checks at its start." >&2
  exit 1
fi

install=(apt-get install -y --no-install-recommends)
if [ "$(id -u)" -ne 0 ]; then
  # No sudo assumed: the user pastes the line into a root shell (su -).
  echo "Missing Debian packages. Run this line as root, then this command again:" >&2
  echo "apt-get update && ${install[*]} ${missing[*]}" >&2
  exit 1
fi
echo "Installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq -o DPkg::Lock::Timeout=600 >&2
"${install[@]}" -qq -o DPkg::Lock::Timeout=600 "${missing[@]}" >&2
