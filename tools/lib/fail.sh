# Sourced by the shell tests and scripts: fail MESSAGE... prints
# "FAIL: MESSAGE" on standard error and ends the script with status 1.
fail() { echo "FAIL: $*" >&2; exit 1; }
