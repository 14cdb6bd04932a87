# A start that fails is told apart from "q" (status 1) and from a window
# manager's close (status 0): the program prints one line that names the
# cause and ends with status 69.
source "$(dirname "$0")/lib.sh" "$@"
want_status=69
program=$(basename "$VIEWER")

# expect_failure WHAT PATTERN ENV...: runs the program with the environment
# changed by ENV, and wants status 69, nothing on standard output and one
# line of its own that matches PATTERN (expect_own_line).
expect_failure() {
  local what=$1 pattern=$2 status=0
  shift 2
  (cd "$WORK" && exec env "$@" "$VIEWER") >"$WORK/out" 2>"$WORK/err" || status=$?
  [ "$status" -eq "$want_status" ] || fail "$what: exit status $status, want $want_status; it wrote: $(cat "$WORK/err")"
  [ ! -s "$WORK/out" ] || fail "$what: wrote to standard output: $(cat "$WORK/out")"
  expect_own_line "$what" "$pattern" "$WORK/err"
}

# A display number with no server behind it: no socket of that number exists.
absent=59999
[ ! -e "/tmp/.X11-unix/X$absent" ] || fail "display :$absent exists here"
expect_failure "unreachable display" "failed to open display ':$absent'" DISPLAY=":$absent"
expect_failure "no display at all" "no display to open: DISPLAY is not set" -u DISPLAY

# Started by its bare name through PATH, the line names it so.
(cd "$WORK" && exec env -u DISPLAY PATH="$(dirname "$VIEWER"):$PATH" "$program") 2>"$WORK/err" || true
[ "$(cat "$WORK/err")" = "$program: no display to open: DISPLAY is not set" ] ||
  fail "started as $program through PATH, it wrote: $(cat "$WORK/err")"
echo "bare name through PATH: $(cat "$WORK/err")"

# The name it was started by, made safe to print: a control character
# escaped, an empty name the package's, a long one cut where it shows.
named() {
  local name=$1 want=$2
  (cd "$WORK" && unset DISPLAY && exec -a "$name" "$VIEWER") 2>"$WORK/err" || true
  [ "$(cat "$WORK/err")" = "$want: no display to open: DISPLAY is not set" ] ||
    fail "started as '$name', it wrote: $(cat "$WORK/err")"
}
named $'a\nb\e[31m' 'a\nb\e[31m'
named "" scene-viewer
named "$(printf 'n%.0s' $(seq 300))" "$(printf 'n%.0s' $(seq 200))…"
echo "odd names ok"

# A display that works, with a GL driver that cannot start on it. freeglut
# names the step that failed: the context (Mesa 22) or, where Mesa 25's
# loader offers no visual at all, the frame buffer configuration.
use_private_display
expect_failure "failing GL driver" ".*(OpenGL.*context|FBConfig with necessary capabilities)" MESA_LOADER_DRIVER_OVERRIDE=zink

# No file descriptor left for the GL driver (the display's connection takes
# the last one below the limit, the lowest free one; the loader's files come
# and go before it): the line says so, whatever the driver's message.
status=0
(
  free=0
  while [ -e "/proc/$BASHPID/fd/$free" ]; do free=$((free + 1)); done
  ulimit -n $((free + 1)) && cd "$WORK" && exec "$VIEWER"
) >"$WORK/out" 2>"$WORK/err" || status=$?
[ "$status" -eq "$want_status" ] || fail "out of files: exit status $status, want $want_status; it wrote: $(cat "$WORK/err")"
expect_own_line "out of files" ".*\(no file could be opened: too many files open\)$" "$WORK/err"
echo "start failures ok"
