#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for a while.
#   scripts/fuzz.sh [seconds] [target...]     default: 60 seconds for every target
# A long run (see fuzz/README.md): scripts/fuzz.sh 3600
# Inputs the fuzzers find are kept in build-fuzz/corpus/<target>; a crash leaves its input in
# build-fuzz/artifacts/<target>/ and makes the script fail.
set -euo pipefail

seconds="${1:-60}"
shift || true
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TS_FUZZ_BUILD_DIR:-$root/build-fuzz}"
jobs="${TS_FUZZ_BUILD_JOBS:-2}"

cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTAPSEEK_FUZZ=ON -DTAPSEEK_SANITIZE=ON -DTAPSEEK_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target fuzz_all -j "$jobs"

if [ "$#" -gt 0 ]; then
    targets=("$@")
else
    targets=()
    for exe in "$build"/fuzz/fuzz_*; do
        [ -x "$exe" ] && targets+=("$(basename "$exe")")
    done
fi

# The fuzzers' input files go to a memory disk where there is one; libFuzzer's exit leaves them behind.
scratch="$(mktemp -d /dev/shm/tapseek-fuzz-run-XXXXXX 2>/dev/null || mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export TS_FUZZ_TMPDIR="$scratch"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/fuzz/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

status=0
summary=""
for target in "${targets[@]}"; do
    corpus="$build/corpus/$target"
    artifacts="$build/artifacts/$target/"
    seeds="$root/fuzz/corpus/$target"
    mkdir -p "$corpus" "$artifacts"
    dict=()
    [ -f "$root/fuzz/$target.dict" ] && dict=("-dict=$root/fuzz/$target.dict")
    log="$build/$target.log"
    # The readers of strangers' pictures and of browser profiles must finish every input within a second: a
    # slower one is reported as a timeout with its input, as a crash is.
    timeout=10
    case "$target" in
    fuzz_picture | fuzz_browsers) timeout=1 ;;
    esac
    echo "== $target: $seconds s"
    if "$build/fuzz/$target" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2048 -max_len=8192 \
        -print_final_stats=1 -artifact_prefix="$artifacts" "${dict[@]}" "$corpus" "$seeds" >"$log" 2>&1; then
        result="ok"
    else
        result="FAILED (see $log and $artifacts)"
        status=1
        tail -n 40 "$log"
    fi
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
    summary+="$(printf '%-18s %12s runs  %s' "$target" "${runs:-?}" "$result")"$'\n'
done

echo
echo "$summary"
exit "$status"
