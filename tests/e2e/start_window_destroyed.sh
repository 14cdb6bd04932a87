# Another client destroys the main window while the program is still making
# it and its inset, at many moments of the start (a delay after the server
# announced the window, from none to past the first frame). Every start
# ends within a bound, with 74 (a window of the program lost) or 69 (the
# start failed), and one line of the program's own: never a hang, and never
# Xlib's dump and the status of "q".
# Usage: start_window_destroyed.sh VIEWER TEXTURE_DIR DESTROY_NEW_WINDOW [DELAY_US...]
source "$(dirname "$0")/lib.sh" "$1" "$2"
destroyer=$3
shift 3
delays=("$@")
[ ${#delays[@]} -gt 0 ] || delays=(0 0 0 50 100 200 300 500 700 1000 1500 2000 3000 4000 5000 \
  7000 10000 13000 16000 20000 25000 30000 40000 50000 70000 100000 150000 200000 300000 500000)
bound=20  # seconds for one start to end once its window is gone

use_private_display
cp "$TEXTURE_DIR"/texture.raw "$TEXTURE_DIR"/texture2.raw "$WORK"/
declare -A seen=()
for delay in "${delays[@]}"; do
  mkfifo "$WORK/ready"
  "$destroyer" "$delay" >"$WORK/ready" 2>/dev/null &
  destroyer_pid=$!
  read -r line <"$WORK/ready" || fail "delay $delay us: the destroyer did not start"
  rm "$WORK/ready"
  (cd "$WORK" && exec "$VIEWER" -geometry +0+0) 2>"$WORK/err" &
  VIEWER_PID=$!
  wait_viewer_exit "$bound"
  if kill -0 "$destroyer_pid" 2>/dev/null; then
    kill "$destroyer_pid"
    fail "delay $delay us: the program ended without a window: $(cat "$WORK/err")"
  fi
  wait "$destroyer_pid" || fail "delay $delay us: the destroyer failed"
  case $EXIT_STATUS in
    74) expect_own_line "delay $delay us" "lost the window 0x[0-9a-f]+( while starting)?: another program destroyed it" "$WORK/err" >/dev/null ;;
    69) expect_own_line "delay $delay us" "" "$WORK/err" >/dev/null ;;
    *) fail "delay $delay us: exit status $EXIT_STATUS, want 74 or 69; it wrote: $(cat "$WORK/err")" ;;
  esac
  seen[$EXIT_STATUS]=$((${seen[$EXIT_STATUS]:-0} + 1))
  echo "delay $delay us: $EXIT_STATUS $(grep -E "^$(basename "$VIEWER"): " "$WORK/err")"
done
echo "window destroyed at start-up: ${#delays[@]} starts, ${seen[74]:-0} × 74, ${seen[69]:-0} × 69"
