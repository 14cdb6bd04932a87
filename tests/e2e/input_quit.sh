# "q" typed into the inset window ends the program with exit status 1.
source "$(dirname "$0")/lib.sh" "$@"
use_private_display

start_viewer
key_at 100 100 q
for _ in $(seq 50); do
  kill -0 "$VIEWER_PID" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$VIEWER_PID" 2>/dev/null && fail "program still running after q"
status=0
wait "$VIEWER_PID" || status=$?
VIEWER_PID=
[ "$status" -eq 1 ] || fail "exit status $status, want 1"
echo "quit ok"
