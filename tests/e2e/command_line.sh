# The program's own two options answer on standard output with status 0
# before any window opens, with no display at all; every other argument goes
# to GLUT, such as -display with no DISPLAY set.
source "$(dirname "$0")/lib.sh" "$@"
program=$(basename "$VIEWER")

# run_option OPTION...: runs the program with no display and its arguments;
# wants status 0 and nothing on standard error. The output is in $WORK/out.
run_option() {
  local status=0
  (cd "$WORK" && exec env -u DISPLAY "$VIEWER" "$@") >"$WORK/out" 2>"$WORK/err" || status=$?
  [ "$status" -eq 0 ] || fail "$*: exit status $status, want 0; it wrote: $(cat "$WORK/err")"
  [ ! -s "$WORK/err" ] || fail "$*: wrote to standard error: $(cat "$WORK/err")"
}

run_option --version
[ "$(cat "$WORK/out")" = "scene-viewer $VIEWER_VERSION" ] || fail "--version printed: $(cat "$WORK/out")"
# The first of the two wins, wherever it stands among GLUT's options.
run_option -geometry +0+0 --version --help
[ "$(cat "$WORK/out")" = "scene-viewer $VIEWER_VERSION" ] || fail "-geometry +0+0 --version --help printed: $(cat "$WORK/out")"

run_option --help
for want in "^Usage: $program \[GLUT options\]$" "3D scene viewer" "GLUT, which takes its own options" "-display" \
  "keys and the mouse" "scene-viewer\(1\)" "--version"; do
  grep -Eq -- "$want" "$WORK/out" || fail "--help says nothing that matches $want: $(cat "$WORK/out")"
done
echo "--help and --version ok"

# -display names the display when DISPLAY is not set.
use_private_display
display=$DISPLAY
start_viewer_in "$WORK" env -u DISPLAY "$VIEWER" -display "$display" -geometry +0+0 || fail "-display $display: no main window"
expect_viewer_process "$VIEWER" "$WORK"
tr '\0' '\n' <"/proc/$VIEWER_PID/environ" | grep -q '^DISPLAY=' && fail "the program has DISPLAY set"
wait_viewable "$VIEWER_WINDOW"
echo "-display with no DISPLAY ok"
