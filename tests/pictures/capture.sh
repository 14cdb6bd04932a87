#!/usr/bin/env bash
# Usage: capture.sh VIEWER TEXTURE_DIR OUT_DIR [STATE...]
# On a private virtual display, brings the program into each named state (all
# of states.sh by default) from a fresh start and saves its settled 600 x 600
# window, inset included, as OUT_DIR/NAME.png. Each state is captured twice,
# from two starts, and must come out the same both times: a picture that
# depends on timing would make a useless reference. Also writes the GL
# renderer and version to OUT_DIR/renderer.txt.
source "$(dirname "$0")/../e2e/lib.sh" "$1" "$2"
source "$(dirname "$0")/lib.sh"
out=$3
shift 3
[ $# -gt 0 ] || mapfile -t names < <(state_names)
[ $# -eq 0 ] || names=("$@")
use_private_display

glxinfo -B | sed -n 's/^OpenGL \(renderer\|version\) string: //p' >"$out/renderer.txt"

# Settled: two steady pictures half a second apart are the same.
capture_settled() {
  local again="$WORK/again.png"
  for _ in $(seq 20); do
    wait_for_stable_picture "$PICTURE_WINDOW" "$1"
    sleep 0.5
    wait_for_stable_picture "$PICTURE_WINDOW" "$again"
    [ "$(pixels_changed "$1" "$again")" = 0 ] && return 0
  done
  fail "state $name never settled"
}

for name in "${names[@]}"; do
  for run in 1 2; do
    enter_state "$name"
    capture_settled "$WORK/$name-$run.png"
    stop_viewer
  done
  count=$(pixels_changed "$WORK/$name-1.png" "$WORK/$name-2.png")
  [ "$count" = 0 ] || fail "state $name differs in $count pixels between two starts"
  # No time stamps or other metadata: the same picture gives the same file.
  convert "$WORK/$name-1.png" -strip "$out/$name.png"
  echo "captured $name"
done
