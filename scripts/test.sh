#!/usr/bin/env bash
# Installs what is missing, builds VELK and runs all tests: the normal build, then the
# address and undefined-behaviour sanitizer build (skip it with --no-sanitize). Each phase
# says how long it took.
set -euo pipefail
cd "$(dirname "$0")/.."

phase() {
    local name=$1 start=$SECONDS status=0
    shift
    "$@" || status=$?
    echo "== ${name}: $((SECONDS - start)) s"
    return "$status"
}

sanitize=true
[ "${1:-}" = "--no-sanitize" ] && sanitize=false

phase "packages" scripts/packages.sh
phase "configure" cmake --preset default
phase "build" cmake --build --preset default

sanitizer_build=
if $sanitize; then
    # The sanitizer build copies the pictures, the character and the manuals from the build
    # above rather than drawing them again. It is built while the tests below run: the
    # whole-program scenarios mostly wait for the program, and the build runs at the lowest
    # priority so that they keep the processor whenever they need it.
    phase "sanitizer configure" cmake --preset sanitize
    log=build-sanitize/build.log
    (
        start=$SECONDS
        status=0
        nice -n 19 cmake --build --preset sanitize >"$log" 2>&1 || status=$?
        echo "== sanitizer build (beside the tests): $((SECONDS - start)) s, status ${status}" >>"$log"
        exit "$status"
    ) &
    sanitizer_build=$!
fi

tests_status=0
phase "tests" ctest --preset default || tests_status=$?

if $sanitize; then
    build_status=0
    wait "$sanitizer_build" || build_status=$?
    if [ "$build_status" -ne 0 ]; then
        tail -n 200 "$log"
        echo "The sanitizer build failed."
        exit "$build_status"
    fi
    tail -n 1 "$log"
fi
[ "$tests_status" -eq 0 ] || exit "$tests_status"

if $sanitize; then
    phase "sanitizer tests" ctest --preset sanitize -LE "e2e|package"
fi
