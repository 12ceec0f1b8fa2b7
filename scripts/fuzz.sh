#!/usr/bin/env bash
# Fuzzes every reader of outside input: installs what is missing, builds the fuzz targets
# (clang, libFuzzer, address and undefined-behaviour sanitizers; the `fuzz` preset) and runs
# each for SECONDS (default 60) on its corpus, one after the other.
#
#   scripts/fuzz.sh [SECONDS]
#
# Exits non-zero when any target finds a crash, undefined behaviour, a leak, an input slower
# than 10 s or one that takes more than 2 GB. The failing input is kept in
# build-fuzz/findings/<target>/; once the fault is mended, copy it to
# fuzz/regressions/<target>/, where the normal test run replays it. The growing corpus is
# kept in build-fuzz/corpus/<target>/, seeded from the shipped files and the test fixtures;
# each run's output is in build-fuzz/logs/<target>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
scripts/packages.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

export ASAN_OPTIONS="${ASAN_OPTIONS:-allocator_may_return_null=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
targets=(store_loaders store_get_option store_set_option character_source character_packed
         disclaimer request_reader xml_gate)
failed=()
mkdir -p build-fuzz/logs
for target in "${targets[@]}"; do
    corpus=build-fuzz/corpus/$target
    findings=build-fuzz/findings/$target
    mkdir -p "$corpus" "$findings"
    # The regressions are not fed in: ctest replays them, and one is far larger than any
    # input worth mutating.
    inputs=("$corpus" "build-fuzz/fuzz-seeds/$target")
    options=()
    case "$target" in
        character_*) options+=(-dict=fuzz/dictionaries/character.dict) ;;
        store_* | xml_gate) options+=(-dict=fuzz/dictionaries/store.dict) ;;
        request_reader) options+=(-dict=fuzz/dictionaries/request.dict) ;;
    esac
    echo "== $target: ${seconds} s"
    if ! "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" \
        ${options[@]+"${options[@]}"} "${inputs[@]}" >"build-fuzz/logs/$target.log" 2>&1; then
        tail -n 60 "build-fuzz/logs/$target.log"
        failed+=("$target")
    else
        grep -E "^(Done|stat::number_of_executed_units|stat::peak_rss_mb)" \
            "build-fuzz/logs/$target.log" || true
    fi
done

if [ ${#failed[@]} -ne 0 ]; then
    echo "fuzz: findings in ${failed[*]} (inputs in build-fuzz/findings/)" >&2
    exit 1
fi
echo "fuzz: no findings"
