#!/usr/bin/env bash
# Usage: make-icons.sh
# Remakes the desktop icons in packaging/icons/ from the program's own picture:
# builds the program (preset release), starts it on a private virtual display, enlarges its main window to
# 1000 x 1000 (the picture stretches with it, so the crop has enough pixels for
# the largest icon), cuts the square around the robot and writes it as PNGs of
# the hicolor theme's usual sizes and the Windows icon's (24 px too). The small
# ones (16 and 24 px) are cut closer, around the robot, with the robot's green
# brightened and the rest darkened, averaged pixel by pixel and sharpened, so
# that the robot still reads at their size. The PNGs are committed; run
# this again when the scene's look changes, and look at them.
set -euo pipefail
[ $# -eq 0 ] || { echo "usage: $0" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/release
out=$root/packaging/icons
source "$root/tools/lib/viewer-window.sh"
bash "$root/tools/lib/ensure-packages.sh" icons
(cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release -j "$(nproc)")
viewer_title "$build"
viewer=$build/src/viewer
textures=$build/share

source "$root/tools/lib/xvfb.sh"
XVFB_NO_TRAP=1
start_xvfb
work=$(mktemp -d)
trap 'stop_viewer; rm -rf "$work"; stop_xvfb' EXIT

start_viewer_in "$textures" "$viewer" -geometry +0+0
window=$VIEWER_WINDOW
xdotool windowsize "$window" 1000 1000
sleep 2  # let the window redraw at its new size
import -window "$window" "$work/scene.png"
[ "$(identify -format %wx%h "$work/scene.png")" = 1000x1000 ] ||
  { echo "the window was not enlarged" >&2; exit 1; }

# The robot, the teapot and the sphere above them, on the brick wall; the
# inset window (top-left 200 x 200) stays outside the crop. The small icons
# show the robot and what stands beside it.
mkdir -p "$out"
# The one list of the icon sizes: the install rules and the package's test
# take every PNG found in packaging/icons/.
rm -f "$out"/scene-viewer-*.png
for size in 16 24 32 48 64 128 256; do
  look=(-crop 335x335+400+225 +repage -resize "${size}x${size}")
  if [ "$size" -le 24 ]; then
    look=(-crop 230x230+455+300 +repage -fx 'g > 1.4*r && g > 1.2*b ? min(1, u*1.3) : u*0.4'
      -filter Box -resize "${size}x${size}" -unsharp 0x0.8+1+0)
  fi
  # -strip and no time chunks: the same picture makes the same file.
  convert "$work/scene.png" "${look[@]}" -strip -define png:exclude-chunks=date,time \
    "$out/scene-viewer-$size.png"
done
ls "$out"
