#!/usr/bin/env bash
# Installs what is missing, builds VELK and runs all tests: the normal build, then the
# address and undefined-behaviour sanitizer build (skip it with --no-sanitize).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/packages.sh
cmake --preset default
cmake --build --preset default
ctest --preset default
if [ "${1:-}" != "--no-sanitize" ]; then
    cmake --preset sanitize
    cmake --build --preset sanitize
    ctest --preset sanitize -LE "e2e|package"
fi
