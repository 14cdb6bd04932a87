# Keys reach the shared scene state from either window: a key typed with the
# pointer over the inset window changes what both windows show, an arrow key
# typed over the main window changes both too, and the opposite key brings
# back the very same pictures.
source "$(dirname "$0")/lib.sh" "$@"
use_private_display

start_viewer
main=$(main_window_id)
inset=$(inset_window_id)

# The main window's own drawing: the part the inset window does not cover.
main_own() { convert "$1" -crop 400x600+200+0 +repage "$2"; }

shots() {  # PREFIX: steady screenshots of both windows
  wait_for_stable_picture "$main" "$WORK/$1-main-full.png"
  main_own "$WORK/$1-main-full.png" "$WORK/$1-main.png"
  wait_for_stable_picture "$inset" "$WORK/$1-inset.png"
}

expect_both_changed() {  # A B what
  for w in main inset; do
    n=$(pixels_changed "$WORK/$1-$w.png" "$WORK/$2-$w.png")
    [ "$n" -gt 0 ] || fail "$3 left the $w window unchanged"
  done
}

expect_both_same() {  # A B what
  for w in main inset; do
    n=$(pixels_changed "$WORK/$1-$w.png" "$WORK/$2-$w.png")
    [ "$n" = 0 ] || fail "$3: the $w window differs in $n pixels"
  done
}

shots start

key_at 100 100 v  # side preset, typed into the inset window
shots side
expect_both_changed start side '"v" over the inset window'

key_at 100 100 v  # front preset: the start-up camera again
shots front
expect_both_same start front '"v" twice over the inset window'

key_at 400 400 Left  # look-at point one unit to the left, typed into the main window
shots left
expect_both_changed front left 'the left arrow over the main window'

key_at 400 400 Right
shots back
expect_both_same start back 'left then right arrow'
echo "keys ok"
