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
title="Pelvar Odrane XQT914 Vel7"

(cd "$textures" && exec "$viewer" -geometry +0+0 "$@") &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT

window=
for _ in $(seq 100); do
  window=$(xwininfo -root -tree | awk -v t="\"$title\"" 'index($0, t) { print $1; exit }')
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || { echo "the viewer exited at start-up" >&2; exit 1; }
  sleep 0.1
done
[ -n "$window" ] || { echo "the viewer's window did not appear" >&2; exit 1; }

sleep 2  # let both windows draw a few frames
import -window "$window" "$out"
echo "$out"
