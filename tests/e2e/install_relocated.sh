# Installs the build into a temporary prefix, moves the installed tree and
# starts the installed launcher from an unrelated folder on a private virtual
# display. The program must run in the installed texture folder and draw the
# same frame as the build's own program next to its textures, which differs
# from its frame without texture files.
# Usage: install_relocated.sh BUILD_DIR VIEWER TEXTURE_DIR
set -euo pipefail
build=$1
viewer=$2
textures=$3
tools=$(cd "$(dirname "$0")/../../tools" && pwd)
source "$tools/lib/viewer-window.sh"

# A private display, since the test captures the screen; wait until it answers.
source "$tools/lib/xvfb.sh"
start_xvfb
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
  rm -rf "$work"
  stop_xvfb
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" || {
  cat "$work/install.log" >&2
  fail "cmake --install failed"
}
mv "$work/prefix" "$work/moved"  # the launcher must not depend on the prefix it was built for
prefix=$work/moved
launcher=$prefix/bin/scene-viewer
[ -x "$launcher" ] || fail "no launcher at bin/scene-viewer"
[ -x "$prefix/libexec/scene_viewer/viewer" ] || fail "no program at libexec/scene_viewer/viewer"
for f in texture.raw texture2.raw; do
  cmp -s "$textures/$f" "$prefix/share/scene_viewer/$f" || fail "share/scene_viewer/$f missing or different"
done

mkdir "$work/elsewhere"
(cd "$work/elsewhere" && exec "$launcher" -geometry +0+0) &
pid=$!
window=$(viewer_window "$pid") || fail "the installed program showed no window"

# The launcher execs the program, so the process started is the program.
[ "$(readlink "/proc/$pid/exe")" = "$prefix/libexec/scene_viewer/viewer" ] ||
  fail "running $(readlink "/proc/$pid/exe"), not the installed program"
[ "$(readlink "/proc/$pid/cwd")" = "$prefix/share/scene_viewer" ] ||
  fail "working directory is $(readlink "/proc/$pid/cwd"), not the installed texture folder"

sleep 2  # let both windows draw a few frames
import -window "$window" "$work/installed.png"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=

mkdir "$work/empty"
bash "$tools/lib/screenshot.sh" "$viewer" "$textures" "$work/textured.png" >/dev/null
bash "$tools/lib/screenshot.sh" "$viewer" "$work/empty" "$work/untextured.png" >/dev/null

differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
same=$(differing "$work/installed.png" "$work/textured.png")
[ "$same" = 0 ] || fail "installed frame differs from the textured frame in $same pixels"
apart=$(differing "$work/installed.png" "$work/untextured.png")
[ "$apart" -gt 1000 ] || fail "installed frame looks untextured ($apart pixels differ)"
echo "install ok"
