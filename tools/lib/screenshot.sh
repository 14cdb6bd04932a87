#!/usr/bin/env bash
# Usage: screenshot.sh VIEWER TEXTURE_DIR OUT [viewer options...]
# Starts VIEWER in TEXTURE_DIR on the X display in $DISPLAY, lets both windows
# draw for a while, saves the 600 x 600 main window (inset included) as the PNG
# OUT and stops the program. The display should hold no other viewer window:
# the window is found by its title.
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: $0 VIEWER TEXTURE_DIR OUT [viewer options...]" >&2; exit 2; }
viewer=$(realpath "$1")
textures=$2
out=$(realpath -m "$3")
shift 3
source "$(dirname "$0")/viewer-window.sh"

trap stop_viewer EXIT
start_viewer_in "$textures" "$viewer" -geometry +0+0 "$@"
window=$VIEWER_WINDOW

sleep 2  # let both windows draw a few frames
import -window "$window" "$out"
echo "$out"
