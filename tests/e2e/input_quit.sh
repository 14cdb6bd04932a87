# "q" typed into the inset window ends the program with exit status 1.
source "$(dirname "$0")/lib.sh" "$@"
use_private_display

start_viewer
key_at 100 100 q
wait_viewer_exit 5
[ "$EXIT_STATUS" -eq 1 ] || fail "exit status $EXIT_STATUS, want 1"
echo "quit ok"
