# The headless capture path of tools/run.sh: on a private virtual display,
# tools/lib/screenshot.sh saves a 600 x 600 PNG of the main window that shows the
# scene in the inset window (top-left 200 x 200) and around it.
# Usage: run_screenshot.sh VIEWER TEXTURE_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh" "$@"
use_private_display  # the test captures the screen
work=$WORK

shot=$(bash "$TOOLS_LIB/screenshot.sh" "$VIEWER" "$TEXTURE_DIR" "$work/shot.png")
[ "$shot" = "$work/shot.png" ] || fail "screenshot.sh printed '$shot', not the PNG's path"
[ "$(identify -format '%m %wx%h' "$shot")" = "PNG 600x600" ] ||
  fail "not a 600x600 PNG: $(identify "$shot")"

# Brightest channel value in a region, 0..255.
brightest() { convert "$shot" -crop "$1" +repage -format '%[fx:int(255*maxima)]' info:; }
inset=$(brightest 200x200+0+0)
[ "$inset" -gt 40 ] || fail "inset window is black (max $inset)"
main=$(brightest 400x600+200+0)
[ "$main" -gt 40 ] || fail "main window is black right of the inset (max $main)"
echo "screenshot ok"
