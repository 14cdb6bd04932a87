# Sourced by the shell tests and scripts: fail MESSAGE... prints
# "FAIL: MESSAGE" on standard error and ends the script with status 1. A
# script that has a working folder in WORK (the shell tests' tests/e2e/lib.sh)
# has it copied, with its pictures and the program's output, into the folder
# VIEWER_TEST_KEEP names, if set.
fail() {
  echo "FAIL: $*" >&2
  if [ -n "${VIEWER_TEST_KEEP:-}" ] && [ -n "${WORK:-}" ] && [ -d "$WORK" ]; then
    mkdir -p "$VIEWER_TEST_KEEP" && cp -r "$WORK" "$VIEWER_TEST_KEEP/$(basename "$0" .sh).$$"
  fi
  exit 1
}
