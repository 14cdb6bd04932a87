#!/usr/bin/env bash
# The format check (build preset format, target check_format in cmake/lint.cmake).
set -euo pipefail
cd "$(dirname "$0")/.." && bash tools/lib/ensure-packages.sh build source lint format && cmake --preset lint >/dev/null && cmake --build --preset format -- --no-print-directory
