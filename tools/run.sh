#!/usr/bin/env bash
# Builds the viewer (optimised) and starts it in the folder that holds its two
# texture files. Without a reachable X display it runs the viewer on a
# virtual display instead, saves a screenshot as a PNG and prints its path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/release"  # preset release: the program alone

build_viewer() {
  (cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release -j "$(nproc)")
}

display_reachable() {
  [ -n "${DISPLAY:-}" ] || return 1
  if command -v xwininfo >/dev/null; then
    xwininfo -root >/dev/null 2>&1
    return
  fi
  # Without xwininfo: a local display ":N" or ":N.S" is reachable when its
  # socket exists; a remote one is assumed to be.
  case "$DISPLAY" in
    :*)
      local number=${DISPLAY#:}
      [ -S "/tmp/.X11-unix/X${number%%.*}" ]
      ;;
    *) return 0 ;;
  esac
}

# Every package of the run is checked before anything is built: the build's,
# and without a display the virtual display's and the screenshot's.
headless=
if ! display_reachable; then
  headless=yes
  echo "No X display: running on a virtual display and taking a screenshot." >&2
fi
bash "$root/tools/lib/ensure-packages.sh" build ${headless:+run-headless}
export VIEWER_PACKAGES_CHECKED=tools/run.sh

if [ -z "$headless" ]; then
  build_viewer
  cd "$build/share"
  exec "$build/src/viewer" "$@"
fi

build_viewer

source "$root/tools/lib/xvfb.sh"
source "$root/tools/lib/viewer-window.sh"
start_xvfb
viewer_title "$build"
bash "$root/tools/lib/screenshot.sh" "$build/src/viewer" "$build/share" "$build/screenshot.png" "$@"
