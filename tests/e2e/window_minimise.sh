# Minimised under a window manager, the program draws nothing and uses next
# to no CPU, with an animation running or not; keys sent meanwhile still
# change the state, and restored, both windows draw that state at once: the
# reference picture of it. The inset's shown-or-hidden state stays as "p"
# left it, and the animation keys work as before.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/../pictures/lib.sh"
VIEWER_TEST_WINDOW_MANAGER=${VIEWER_TEST_WINDOW_MANAGER:-icewm}
start_viewer_windows
PICTURE_WINDOW=$MAIN_WINDOW
wait_for_stable_picture "$MAIN_WINDOW" "$WORK/start.png"

# expect_inset STATE: the inset window's map state once the main window is back.
expect_inset() {
  for _ in $(seq 50); do
    [ "$(map_state "$INSET_WINDOW")" = "$1" ] && return 0
    sleep 0.1
  done
  fail "inset window is $(map_state "$INSET_WINDOW") after the restore, want $1"
}

# The robot spin runs into the minimise; "a" sent meanwhile stops it (and
# puts the robot back), "w" switches to wire mode.
key_at 400 400 a
picture_moves -window "$MAIN_WINDOW" || fail "the robot spin does not run"
minimise_window "$MAIN_WINDOW"
expect_idle "with the robot spin running"
xdotool key --window "$MAIN_WINDOW" a w
expect_idle "after keys sent to it"
restore_window "$MAIN_WINDOW"
expect_inset IsViewable
matches_reference wire 10 ||
  fail "restored after a, w: $differing pixels differ from the wire picture (at most $PICTURE_MAX_PIXELS may)"

# The inset hidden by "p" stays hidden through a minimise.
key_at 400 400 w
key_at 400 400 p
matches_reference no-inset 10 || fail "p: $differing pixels differ from the no-inset picture"
minimise_window "$MAIN_WINDOW"
expect_idle "with the inset hidden"
restore_window "$MAIN_WINDOW"
expect_inset IsUnMapped
matches_reference no-inset 10 ||
  fail "restored with the inset hidden: $differing pixels differ from the no-inset picture"

# A spin that was running goes on after the restore, and the inset that "p"
# showed while minimised draws again.
key_at 400 400 a
minimise_window "$MAIN_WINDOW"
xdotool key --window "$MAIN_WINDOW" p
expect_idle "after p sent to it"
restore_window "$MAIN_WINDOW"
expect_inset IsViewable
picture_moves -window "$MAIN_WINDOW" || fail "the robot spin stopped after the restore"
picture_moves -window "$INSET_WINDOW" || fail "the inset window does not draw after the restore"

# With nothing running through a minimise, "a" and "x" still start and stop
# their animations once the window is back, each stop the start picture.
key_at 400 400 a
matches_reference start 10 || fail "a: $differing pixels differ from the start picture"
minimise_window "$MAIN_WINDOW"
expect_idle "with nothing running"
restore_window "$MAIN_WINDOW"
for key in a x; do
  key_at 400 400 "$key"
  picture_moves -window "$MAIN_WINDOW" || fail "restored: $key did not start its animation"
  key_at 400 400 "$key"
  matches_reference start 10 ||
    fail "restored: a second $key did not stop its animation: $differing pixels differ from the start picture"
done
echo "minimise ok"
