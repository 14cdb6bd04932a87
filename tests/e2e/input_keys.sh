# Keys reach the shared scene state from either window: a key typed with the
# pointer over the inset window changes what both windows show, an arrow key
# typed over the main window changes both too, and the opposite key brings
# back the very same pictures.
source "$(dirname "$0")/lib.sh" "$@"
start_viewer_counting

# expect_change REF NEW WHAT: both windows move away from pictures REF.
expect_change() {
  wait_for_change "$MAIN_WINDOW" "$WORK/$1-main.png" "$WORK/$2-main.png" "$MAIN_OWN_PART" ||
    fail "$3 left the main window unchanged"
  wait_for_change "$INSET_WINDOW" "$WORK/$1-inset.png" "$WORK/$2-inset.png" ||
    fail "$3 left the inset window unchanged"
}

# expect_same REF NEW WHAT: both windows come back to pictures REF.
expect_same() {
  wait_for_same "$MAIN_WINDOW" "$WORK/$1-main.png" "$WORK/$2-main.png" "$MAIN_OWN_PART" ||
    fail "$3: the main window differs in $(pixels_changed "$WORK/$1-main.png" "$WORK/$2-main.png") pixels"
  wait_for_same "$INSET_WINDOW" "$WORK/$1-inset.png" "$WORK/$2-inset.png" ||
    fail "$3: the inset window differs in $(pixels_changed "$WORK/$1-inset.png" "$WORK/$2-inset.png") pixels"
}

wait_for_start_pictures "$WORK/start-main.png" "$WORK/start-inset.png"

key_at 100 100 v  # side preset, typed into the inset window
expect_change start side '"v" over the inset window'

key_at 100 100 v  # front preset: the start-up camera again
expect_same start front '"v" twice over the inset window'

key_at 400 400 Left  # look-at point one unit to the left, typed into the main window
expect_change start left 'the left arrow over the main window'

key_at 400 400 Right
expect_same start back 'left then right arrow'
echo "keys ok"
