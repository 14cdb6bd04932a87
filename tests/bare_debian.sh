#!/usr/bin/env bash
# Usage: bare_debian.sh SUITE
# From a bare Debian (SUITE: bookworm for 12, trixie for 13) to a running
# viewer with the README's set-up, run as root on this machine. It makes a
# minimal root of SUITE with debootstrap, from the Debian mirrors of this
# machine's apt with SUITE's own suites, adds build-essential, cmake, git and
# ca-certificates, and clones the committed HEAD of this checkout into it,
# with the checkout's ../shared beside it. Then:
#  1. as root: the README's apt line, as written there and answered "y" as a
#     user would; its run command leaves its screenshot, and its test command
#     passes (CI=true is passed in, so that the package test installs and
#     purges with apt inside the root);
#  2. in a fresh copy of the root, as a user who is not root: both commands
#     print one line to run as root and stop before building; that line, run
#     as root, lets the run command succeed for the user.
# Only the debootstrap tarball of each suite is kept between runs (in
# $XDG_CACHE_HOME/scene-viewer or /var/cache/scene-viewer), never the
# packages installed inside the root, which would hide a missing step.
set -euo pipefail
checkout=$(cd "$(dirname "$0")/.." && pwd)
source "$checkout/tools/lib/fail.sh"
[ $# -eq 1 ] || { echo "usage: bare_debian.sh SUITE (bookworm or trixie)" >&2; exit 2; }
suite=$1
start=$SECONDS
[ "$(id -u)" -eq 0 ] || { echo "bare_debian.sh makes and enters a chroot: run it as root" >&2; exit 1; }
bash "$checkout/tools/lib/ensure-packages.sh" bare-root

# The README's apt line and commands, as written in its Set-up section.
apt_line=$(awk '/^## / { inside = ($0 == "## Set-up") } inside && /^    apt-get install / { sub(/^    /, ""); print }' \
  "$checkout/README.md")
[ -n "$apt_line" ] && [ "$(wc -l <<<"$apt_line")" -eq 1 ] ||
  { echo "README.md's Set-up should show one apt-get install line: $apt_line" >&2; exit 1; }
mapfile -t commands < <(awk '/^## / { inside = ($0 == "## Set-up") } inside && /^    bash tools\// { sub(/^    /, ""); print }' \
  "$checkout/README.md")
run_command= test_command=
for c in "${commands[@]}"; do
  case "$c" in
    *tools/run.sh*) run_command=$c ;;
    *tools/test.sh*) test_command=$c ;;
  esac
done
[ ${#commands[@]} -eq 2 ] && [ -n "$run_command" ] && [ -n "$test_command" ] || {
  echo "README.md's Set-up should show two commands, the run and the test command: ${commands[*]}" >&2
  exit 1
}

# The Debian entries of this machine's apt sources (one-line and deb822
# files) for its own release, moved to SUITE: "URI SUITE COMPONENT..." (a
# bookworm-security entry becomes trixie-security). Entries of other suites
# (other vendors' repositories) stay out of the root, and so do this
# machine's own lists, so that the root has SUITE's packages only.
host_suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$host_suite" ] || { echo "this machine's /etc/os-release names no release" >&2; exit 1; }
debian_sources() {
  local files=()
  [ -f /etc/apt/sources.list ] && files+=(/etc/apt/sources.list)
  for f in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && files+=("$f")
  done
  awk -v host="$host_suite" -v suite="$suite" '
    FNR == 1 { flush() }
    function flush() {
      if (types ~ /(^| )deb( |$)/ && uris != "") {
        nu = split(uris, u, " "); ns = split(suites, s, " ")
        for (i = 1; i <= nu; i++) for (j = 1; j <= ns; j++) keep(u[i], s[j], comps)
      }
      types = uris = suites = comps = ""
    }
    function keep(uri, dist, components) {
      if (dist == host || dist ~ ("^" host "-(updates|security)$"))
        print uri, suite substr(dist, length(host) + 1), components
    }
    FILENAME ~ /\.sources$/ {
      if ($0 ~ /^[[:space:]]*$/) { flush(); next }
      if ($0 ~ /^#/) next
      key = tolower($1); sub(/:$/, "", key); $1 = ""; sub(/^ +/, "")
      if (key == "types") types = $0
      else if (key == "uris") uris = $0
      else if (key == "suites") suites = $0
      else if (key == "components") comps = $0
      next
    }
    /^deb[[:space:]]/ {
      sub(/\[[^]]*\][[:space:]]*/, "")
      uri = $2; dist = $3; $1 = $2 = $3 = ""; sub(/^ +/, "")
      keep(uri, dist, $0)
    }
    END { flush() }' "${files[@]}"
}
mapfile -t sources < <(debian_sources)
mirror=
for entry in "${sources[@]}"; do
  read -r uri dist _ <<<"$entry"
  if [ "$dist" = "$suite" ]; then mirror=$uri; break; fi
done
[ -n "$mirror" ] || { echo "no $host_suite entry in this machine's apt sources" >&2; exit 1; }

cache=${XDG_CACHE_HOME:-/var/cache}/scene-viewer
tarball=$cache/debootstrap-$suite-minbase-$(dpkg --print-architecture).tgz
work=$(mktemp -d "${TMPDIR:-/var/tmp}/bare-debian.XXXXXX")

# Every mount below $work, deepest first.
mounts_below_work() {
  awk -v w="$work/" 'index($5 "/", w) == 1 { print $5 }' /proc/self/mountinfo | sort -r
}
cleanup() {
  local status=$? m
  for m in $(mounts_below_work); do umount "$m" 2>/dev/null || umount -l "$m"; done
  # Removing a tree that still has /dev or the shared folder mounted in it
  # would delete through the mount: only an unmounted tree is removed.
  if [ -z "$(mounts_below_work)" ]; then
    rm -rf "$work"
  else
    echo "still mounted below $work; left in place" >&2
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The base system's packages, downloaded once; remade after a week so that
# the root does not start from old point releases.
if [ ! -s "$tarball" ] || [ -n "$(find "$tarball" -mtime +7)" ]; then
  echo "== debootstrap: downloading the $suite base system from $mirror"
  mkdir -p "$cache"
  debootstrap --variant=minbase --make-tarball="$tarball.part" "$suite" "$work/tarball" "$mirror" \
    >"$work/debootstrap.log" 2>&1 || { tail -n 30 "$work/debootstrap.log" >&2; exit 1; }
  mv "$tarball.part" "$tarball"
  rm -rf "$work/tarball"
fi

base=$work/base
echo "== A bare $suite root (minbase) with build-essential cmake git ca-certificates"
debootstrap --variant=minbase --unpack-tarball="$tarball" "$suite" "$base" "$mirror" \
  >"$work/debootstrap.log" 2>&1 || { tail -n 30 "$work/debootstrap.log" >&2; exit 1; }
printf 'deb %s\n' "${sources[@]}" >"$base/etc/apt/sources.list"
rm -f "$base"/etc/apt/sources.list.d/*
cp /etc/resolv.conf "$base/etc/resolv.conf"

# Mounts what a login on ROOT needs; cleanup takes them down again.
enter() {
  local root=$1
  mount -t proc proc "$root/proc"
  mount --bind /dev "$root/dev"
  mount --bind /dev/pts "$root/dev/pts"
  mount -t sysfs sys "$root/sys"
}
leave() {
  local root=$1 m
  for m in $(mounts_below_work); do
    case "$m/" in "$root"/*) umount "$m" 2>/dev/null || umount -l "$m" ;; esac
  done
}
# Removes ROOT once nothing is mounted in it (see cleanup).
remove_root() {
  leave "$1"
  if mounts_below_work | grep -q "^$1/"; then fail "still mounted below $1"; fi
  rm -rf "$1"
}
# Runs a shell command line in ROOT as a fresh login of USER (root or
# another), with standard input from the command's (empty unless given).
# CI is passed in, so that the test command inside does what it does in CI.
as_with_input() {
  local root=$1 user=$2 line=$3 home=/root
  [ "$user" = root ] || home=/home/$user
  chroot --userspec="$user:$user" "$root" env -i HOME="$home" USER="$user" LOGNAME="$user" \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/sbin:/usr/sbin:/sbin ${CI:+CI="$CI"} \
    bash -c "cd ~ && $line"
}
as() { as_with_input "$@" </dev/null; }

enter "$base"
as "$base" root 'export DEBIAN_FRONTEND=noninteractive &&
  apt-get update -qq && apt-get install -y -qq --no-install-recommends build-essential cmake git ca-certificates' \
  >"$work/base.log" 2>&1 || { tail -n 30 "$work/base.log" >&2; exit 1; }
as "$base" root 'apt-get clean && useradd --create-home --shell /bin/bash viewer'
leave "$base"
cp -a "$base" "$work/fresh"  # the same bare state for the non-root user

# Clones this checkout's HEAD into HOME of ROOT, with the shared folder beside it.
clone_into() {
  local root=$1 user=$2 home=/root
  [ "$user" = root ] || home=/home/$user
  # Copies, not hard links: the chown below must not reach this checkout's objects.
  git clone -q --no-hardlinks --no-checkout "$checkout" "$root$home/scene-viewer"
  git -C "$root$home/scene-viewer" fetch -q "$checkout" HEAD
  git -C "$root$home/scene-viewer" checkout -q --detach FETCH_HEAD
  mkdir "$root$home/shared"
  if [ -d "$checkout/../shared" ]; then
    mount --bind "$(realpath "$checkout/../shared")" "$root$home/shared"
    mount -o remount,bind,ro "$root$home/shared"
  fi
  chroot "$root" chown -R "$user:$user" "$home/scene-viewer"
}

elapsed() { echo "($(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s)"; }

echo "== As root: $apt_line"
enter "$base"
as_with_input "$base" root "$apt_line" <<<y >"$work/apt.log" 2>&1 ||
  { tail -n 30 "$work/apt.log" >&2; fail "the README's apt line failed as root"; }

echo "== As root: $run_command"
clone_into "$base" root
as "$base" root "cd scene-viewer && $run_command" >"$work/run.log" 2>&1 ||
  { tail -n 40 "$work/run.log" >&2; fail "the run command failed as root"; }
shot=$(tail -n 1 "$work/run.log")
[ "$(as "$base" root "identify -format '%m %wx%h' '$shot'")" = "PNG 600x600" ] ||
  { tail -n 20 "$work/run.log" >&2; fail "the run command left no 600x600 PNG at '$shot'"; }
mkdir -p "$checkout/build/bare-debian/$suite"
cp "$base$shot" "$checkout/build/bare-debian/$suite/screenshot.png"
echo "screenshot ok: a copy is build/bare-debian/$suite/screenshot.png $(elapsed)"

echo "== As root: $test_command"
# Its steps and summaries show as it goes; the whole log only on failure.
{ as "$base" root "cd scene-viewer && $test_command" 2>&1 || echo "status $?" >"$work/test.failed"; } |
  tee "$work/test.log" |
  grep --line-buffered -E '^(==|Testing on|[0-9]+% tests passed|package ok|NOT TRIED|tidy ok|format ok|FAIL|The following tests)|^[[:space:]]+[0-9]+ - ' || true
[ ! -e "$work/test.failed" ] || { tail -n 80 "$work/test.log" >&2; fail "the test command failed as root ($(cat "$work/test.failed"))"; }
echo "test command passed $(elapsed)"
remove_root "$base"

user=viewer
root=$work/fresh
enter "$root"
clone_into "$root" $user
# As the user: one line naming every missing package, nothing built.
for command in "$test_command" "$run_command"; do
  echo "== As $user: $command"
  if as "$root" $user "cd scene-viewer && $command" >"$work/user.log" 2>&1; then
    cat "$work/user.log" >&2
    fail "'$command' succeeded for $user before the packages were installed"
  fi
  mapfile -t lines < <(grep '^apt-get ' "$work/user.log" || true)
  [ ${#lines[@]} -eq 1 ] || { cat "$work/user.log" >&2; fail "'$command' printed ${#lines[@]} apt-get lines, not one"; }
  [ ! -e "$root/home/$user/scene-viewer/build" ] || fail "'$command' built before it stopped"
  echo "printed: ${lines[0]}"
done
echo "== As root: the line the run command printed"
as "$root" root "${lines[0]}" >"$work/install.log" 2>&1 ||
  { tail -n 30 "$work/install.log" >&2; fail "the printed line failed as root"; }
echo "== As $user: $run_command"
as "$root" $user "cd scene-viewer && $run_command" >"$work/run.log" 2>&1 ||
  { tail -n 40 "$work/run.log" >&2; fail "the run command failed for $user after the printed line"; }
shot=$(tail -n 1 "$work/run.log")
[ "$(as "$root" $user "identify -format '%m %wx%h' '$shot'")" = "PNG 600x600" ] ||
  fail "the run command left no 600x600 PNG at '$shot' for $user"
echo "bare Debian $suite ok: the README's commands as root, and the run command as $user after the printed line $(elapsed)"
