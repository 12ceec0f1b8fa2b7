#!/usr/bin/env bash
# Installs what is missing, builds VELK and runs all tests: the normal build, then the
# address and undefined-behaviour sanitizer build (skip it with --no-sanitize). Each phase
# says how long it took.
set -euo pipefail
cd "$(dirname "$0")/.."

phase() {
    local name=$1 start=$SECONDS
    shift
    "$@"
    echo "== ${name}: $((SECONDS - start)) s"
}

phase "packages" scripts/packages.sh
phase "configure" cmake --preset default
phase "build" cmake --build --preset default
phase "tests" ctest --preset default
if [ "${1:-}" != "--no-sanitize" ]; then
    # The sanitizer build copies the pictures, the character and the manuals from the build
    # above rather than drawing them again under the sanitizers.
    phase "sanitizer configure" cmake --preset sanitize
    phase "sanitizer build" cmake --build --preset sanitize
    phase "sanitizer tests" ctest --preset sanitize -LE "e2e|package"
fi
