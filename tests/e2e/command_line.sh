# The program's own two options answer on standard output with status 0
# before any window opens, with no display at all, and say so when they
# cannot write it; GLUT's options go to GLUT, such as -display with no
# DISPLAY set; any other argument is refused before a display is opened.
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

# A text that cannot be written: a full device, a closed standard output.
# One line on standard error, EX_IOERR, and the cause that write(2) gave.
for option in --help --version; do
  for target in full closed; do
    status=0
    if [ "$target" = full ]; then
      (cd "$WORK" && exec env -u DISPLAY "$VIEWER" "$option") >/dev/full 2>"$WORK/err" || status=$?
      cause="No space left on device"
    else
      (cd "$WORK" && exec env -u DISPLAY "$VIEWER" "$option") >&- 2>"$WORK/err" || status=$?
      cause="Bad file descriptor"
    fi
    [ "$status" -eq 74 ] || fail "$option to a $target output: exit status $status, want 74"
    [ "$(cat "$WORK/err")" = "$program: write error: $cause" ] ||
      fail "$option to a $target output wrote: $(cat "$WORK/err")"
  done
done
echo "write errors ok: $(cat "$WORK/err")"

# Arguments that neither the program nor GLUT knows: refused with EX_USAGE,
# one line naming the first of them, and the usage, before any display is
# opened (the display named does not exist, and DISPLAY set or not makes no
# difference).
refused() {
  local want=$1 status=0
  shift
  for env in "DISPLAY=:59999" "-u DISPLAY"; do
    # shellcheck disable=SC2086 # the environment change is two words or one
    (cd "$WORK" && exec env $env "$VIEWER" "$@") >"$WORK/out" 2>"$WORK/err" || status=$?
    [ "$status" -eq 64 ] || fail "$* ($env): exit status $status, want 64; it wrote: $(cat "$WORK/err")"
    [ ! -s "$WORK/out" ] || fail "$*: wrote to standard output: $(cat "$WORK/out")"
    expect_own_line "$* ($env)" "$want\$" "$WORK/err" >/dev/null
    grep -q "^Usage: $program \[GLUT options\]$" "$WORK/err" || fail "$*: no usage: $(cat "$WORK/err")"
  done
  echo "refused: $(head -n 1 "$WORK/err")"
}
refused "unknown option '--display' \(did you mean -display\?\)" --display :2
refused "unknown option '-dispaly'" -geometry +0+0 -dispaly :2
refused "unknown option '-h' \(did you mean --help\?\)" -h
refused "unknown option '--foo'" --foo -iconic
refused "unexpected argument 'texture.raw'" -display :2 texture.raw
# Named safely: a control character escaped, a long value cut where it shows.
refused "unknown option '--a\\\\nb'" $'--a\nb'
refused "unexpected argument 'x{200}…'" "$(printf 'x%.0s' $(seq 5000))"

# -display names the display when DISPLAY is not set.
use_private_display
display=$DISPLAY
start_viewer_in "$WORK" env -u DISPLAY "$VIEWER" -display "$display" -geometry +0+0 || fail "-display $display: no main window"
expect_viewer_process "$VIEWER" "$WORK"
tr '\0' '\n' <"/proc/$VIEWER_PID/environ" | grep -q '^DISPLAY=' && fail "the program has DISPLAY set"
wait_viewable "$VIEWER_WINDOW"
echo "-display with no DISPLAY ok"
stop_viewer

# GLUT's other options are still GLUT's.
start_viewer_in "$WORK" "$VIEWER" -sync -gldebug -direct -geometry +30+40 2>"$WORK/err" ||
  fail "GLUT's options: no main window: $(cat "$WORK/err")"
wait_viewable "$VIEWER_WINDOW"
[ "$(xwininfo -id "$VIEWER_WINDOW" | awk '/Absolute upper-left Y:/ { print $4 }')" = 40 ] ||
  fail "-geometry +30+40 was not taken: $(xwininfo -id "$VIEWER_WINDOW")"
echo "GLUT's options ok"
