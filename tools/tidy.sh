#!/usr/bin/env bash
# clang-tidy (build preset tidy, target tidy in cmake/lint.cmake).
set -euo pipefail
cd "$(dirname "$0")/.." && bash tools/lib/ensure-packages.sh build source lint tidy && cmake --preset lint >/dev/null && cmake --build --preset tidy -- --no-print-directory
