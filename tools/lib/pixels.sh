# Usage: source pixels.sh
# The one pixel count of the shell tests and scripts (ImageMagick).

# pixels_changed A B: the number of pixels that differ between two pictures
# of the same size (compare exits 1 when any do, and writes the count to
# stderr).
pixels_changed() {
  compare -metric AE "$1" "$2" null: 2>&1 || true
}
