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
source "$(dirname "$0")/lib.sh" "$viewer" "$textures"
work=$WORK
use_private_display  # the test captures the screen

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
start_viewer_in "$work/elsewhere" "$launcher" -geometry +0+0 || fail "the installed program showed no window"
# The launcher execs the program, so the process started is the program.
expect_viewer_process "$prefix/libexec/scene_viewer/viewer" "$prefix/share/scene_viewer"

sleep 2  # let both windows draw a few frames
import -window "$VIEWER_WINDOW" "$work/installed.png"
stop_viewer

mkdir "$work/empty"
bash "$TOOLS_LIB/screenshot.sh" "$viewer" "$textures" "$work/textured.png" >/dev/null
bash "$TOOLS_LIB/screenshot.sh" "$viewer" "$work/empty" "$work/untextured.png" >/dev/null

same=$(pixels_changed "$work/installed.png" "$work/textured.png")
[ "$same" = 0 ] || fail "installed frame differs from the textured frame in $same pixels"
apart=$(pixels_changed "$work/installed.png" "$work/untextured.png")
[ "$apart" -gt 1000 ] || fail "installed frame looks untextured ($apart pixels differ)"
echo "install ok"
