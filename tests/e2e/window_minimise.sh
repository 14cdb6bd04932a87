# Minimised under a window manager, the program draws nothing and uses next
# to no CPU, with an animation running or not; keys sent meanwhile still
# change the state, and restored, both windows draw that state at once: the
# reference picture of it. The inset's shown-or-hidden state stays as "p"
# left it.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/../pictures/lib.sh"
VIEWER_TEST_WINDOW_MANAGER=${VIEWER_TEST_WINDOW_MANAGER:-icewm}
start_viewer_windows
PICTURE_WINDOW=$MAIN_WINDOW
wait_for_stable_picture "$MAIN_WINDOW" "$WORK/start.png"

# Clock ticks (1/100 s) of CPU time the program may use in the 3 s measured.
# Drawing, it uses a core or more: 300 and up.
MAX_TICKS=9

minimise() {
  xdotool windowminimize "$MAIN_WINDOW"
  for _ in $(seq 50); do
    [ "$(map_state "$MAIN_WINDOW")" = IsUnMapped ] && break
    sleep 0.1
  done
  [ "$(map_state "$MAIN_WINDOW")" = IsUnMapped ] || fail "the window manager did not minimise the window"
  sleep 0.5  # the frames already on their way
}

# expect_idle WHAT: the minimised program uses next to no CPU time.
expect_idle() {
  local before after
  before=$(cpu_ticks "$VIEWER_PID")
  sleep 3
  after=$(cpu_ticks "$VIEWER_PID")
  [ $((after - before)) -le "$MAX_TICKS" ] ||
    fail "$1: minimised, the program used $((after - before)) ticks of CPU in 3 s (at most $MAX_TICKS may)"
}

restore() {
  xdotool windowactivate "$MAIN_WINDOW"
  wait_viewable "$MAIN_WINDOW"
}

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
minimise
expect_idle "with the robot spin running"
xdotool key --window "$MAIN_WINDOW" a w
expect_idle "after keys sent to it"
restore
expect_inset IsViewable
matches_reference wire 10 ||
  fail "restored after a, w: $differing pixels differ from the wire picture (at most $PICTURE_MAX_PIXELS may)"

# The inset hidden by "p" stays hidden through a minimise.
key_at 400 400 w
key_at 400 400 p
matches_reference no-inset 10 || fail "p: $differing pixels differ from the no-inset picture"
minimise
expect_idle "with the inset hidden"
restore
expect_inset IsUnMapped
matches_reference no-inset 10 ||
  fail "restored with the inset hidden: $differing pixels differ from the no-inset picture"

# A spin that was running goes on after the restore, and the inset that "p"
# showed while minimised draws again.
key_at 400 400 a
minimise
xdotool key --window "$MAIN_WINDOW" p
expect_idle "after p sent to it"
restore
expect_inset IsViewable
picture_moves -window "$MAIN_WINDOW" || fail "the robot spin stopped after the restore"
picture_moves -window "$INSET_WINDOW" || fail "the inset window does not draw after the restore"
echo "minimise ok"
