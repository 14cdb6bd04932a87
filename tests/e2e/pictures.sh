# Every named state of the reference pictures (tests/pictures/states.sh),
# reached by X input into the real program and compared with its reviewed
# picture. Usage: pictures.sh VIEWER TEXTURE_DIR KEEP_DIR INDEX COUNT; checks
# the states whose place in the table is INDEX modulo COUNT, so that COUNT
# tests share the table. A state that fails leaves NAME-actual.png and
# NAME-diff.png in KEEP_DIR.
source "$(dirname "$0")/lib.sh" "$1" "$2"
source "$(dirname "$0")/../pictures/lib.sh"
pictures=$(cd "$(dirname "$0")/../pictures" && pwd)
keep=$3 index=$4 count=$5
use_private_display
mkdir -p "$keep"

# The pictures belong to one renderer: say which one this run has.
glxinfo -B | sed -n 's/^OpenGL \(renderer\|version\) string: /GL \1: /p'

mapfile -t names < <(state_names)
status=0
for i in "${!names[@]}"; do
  [ $((i % count)) -eq "$index" ] || continue
  name=${names[$i]}
  rm -f "$keep/$name-actual.png" "$keep/$name-diff.png"
  [ -f "$pictures/$name.png" ] || fail "$name: no reference picture; make it with tools/update-pictures.sh"
  enter_state "$name"
  if matches_reference "$name" 10; then
    echo "$name: matches ($differing pixels differ)"
  else
    cp "$WORK/$name.png" "$keep/$name-actual.png"
    compare "$pictures/$name.png" "$keep/$name-actual.png" "$keep/$name-diff.png" || true
    echo "FAIL: $name: $differing pixels differ from the reference (at most $PICTURE_MAX_PIXELS may), by up to $peak of 255" >&2
    echo "  actual:     $keep/$name-actual.png" >&2
    echo "  difference: $keep/$name-diff.png" >&2
    echo "  reference:  $pictures/$name.png" >&2
    status=1
  fi
  stop_viewer
done
exit $status
