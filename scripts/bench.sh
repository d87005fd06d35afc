#!/usr/bin/env bash
# The benchmark command: a Release build without sanitizers, then
#   1. the end-to-end table (fresh Xvfb + openbox; hotkey to popup and to browser, rofi and a shell pipeline
#      beside them, resident memory over many presses), every time a median of TS_BENCH_RUNS runs (default 20);
#   2. the in-process costs with Google Benchmark.
#   scripts/bench.sh                 everything; 10,000 presses for the memory figure (about 25 minutes)
#   TS_BENCH_PRESSES=200 scripts/bench.sh    a quicker look
# Run it on an otherwise idle machine: the figures are wall-clock times.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TS_BENCH_BUILD_DIR:-$root/build-bench}"

missing=()
for p in rofi xvfb openbox trayer xdotool xclip x11-utils python3 libbenchmark-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAPSEEK_BENCH=ON -DTAPSEEK_BUILD_TESTS=OFF \
    >/dev/null
cmake --build "$build" --target TS TS_dll ts_program_folder ts_mapwatch ts_stampopen ts_bench ts_bench_popup

python3 "$root/bench/endtoend/tapseek_bench.py" --program "$build/program" \
    --mapwatch "$build/bench/endtoend/ts_mapwatch" --stampopen "$build/bench/endtoend/ts_stampopen" \
    --runs "${TS_BENCH_RUNS:-20}" --presses "${TS_BENCH_PRESSES:-10000}"
echo
"$build/bench/ts_bench" --benchmark_repetitions=20 --benchmark_report_aggregates_only=true \
    --benchmark_display_aggregates_only=true
"$build/bench/ts_bench_popup" --benchmark_repetitions=20 --benchmark_report_aggregates_only=true \
    --benchmark_display_aggregates_only=true
