# The real program with the robot spin running for at least a minute: its
# resident memory, sampled from /proc, stays flat, the picture keeps moving,
# and at the end it still answers keys ("p" hides the inset, "q" quits with
# status 1).
# Usage: reliability_spin.sh VIEWER TEXTURE_DIR [SECONDS]
source "$(dirname "$0")/lib.sh" "$@"
DURATION=${3:-60}
WARM_UP=5            # seconds before the first sample: driver caches fill
SLACK_KB=$((4 * 1024))
use_private_display

# The inset window's picture keeps changing while the robot spins.
assert_spinning() {
  picture_moves -window "$inset" || fail "$1: the robot does not spin"
}

start_viewer
inset=$(inset_window_id)
wait_viewable "$inset"
key_at 400 400 a
started=$SECONDS
assert_spinning "at the start"
sleep "$WARM_UP"
first=$(rss_kb "$VIEWER_PID")
low=$first high=$first samples=1
while [ $((SECONDS - started)) -lt "$DURATION" ]; do
  sleep 2
  kill -0 "$VIEWER_PID" 2>/dev/null || fail "program ended after $((SECONDS - started)) s"
  rss=$(rss_kb "$VIEWER_PID")
  [ "$rss" -lt "$low" ] && low=$rss
  [ "$rss" -gt "$high" ] && high=$rss
  samples=$((samples + 1))
done
last=$(rss_kb "$VIEWER_PID")
spun=$((SECONDS - started))
assert_spinning "after $spun s"
echo "spin for $spun s: resident memory $first kB after ${WARM_UP} s, $low..$high kB over" \
  "$samples samples, $last kB at the end; $(cpu_ticks "$VIEWER_PID") CPU ticks"
[ $((high - first)) -le "$SLACK_KB" ] || fail "resident memory grew from $first kB to $high kB"

key_at 400 400 p
for _ in $(seq 30); do
  [ "$(map_state "$inset")" = IsUnMapped ] && break
  sleep 0.1
done
[ "$(map_state "$inset")" = IsUnMapped ] || fail "\"p\" did not hide the inset window"
key_at 400 400 q
wait_viewer_exit 10
[ "$EXIT_STATUS" -eq 1 ] || fail "exit status $EXIT_STATUS after q, want 1"
echo "still answers keys after the spin"
