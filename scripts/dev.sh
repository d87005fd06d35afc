#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine for Tapseek, builds it, and either runs it or runs every test.
#   scripts/dev.sh run    install what is missing, build, start build/program/tapseek
#   scripts/dev.sh test   install what is missing, build with sanitizers, run every test, then a short run of
#                         each fuzzer (TS_FUZZ_SECONDS each, default 40; 0 leaves them out)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

packages=(
    cmake ninja-build g++ pkg-config clang-format clang libclang-rt-14-dev
    qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libzip-dev libx11-xcb-dev libxcb1-dev libxcb-keysyms1-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb openbox xdotool xclip imagemagick trayer xcompmgr x11-utils fonts-dejavu-core zip unzip python3 x11-xkb-utils
)

install_packages() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
    local dir="$1"
    shift
    cmake -S "$here" -B "$dir" -G Ninja "$@"
    cmake --build "$dir" -j "$(nproc)"
}

case "${1:-}" in
run)
    install_packages
    build "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAPSEEK_BUILD_TESTS=OFF
    shift
    exec "$here/build/program/tapseek" "$@"
    ;;
test)
    install_packages
    build "$here/build-test" -DCMAKE_BUILD_TYPE=Debug -DTAPSEEK_SANITIZE=ON -DTAPSEEK_WERROR=ON
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
    ctest --test-dir "$here/build-test" --output-on-failure -j "$(nproc)"
    fuzz_seconds="${TS_FUZZ_SECONDS:-40}"
    if [ "$fuzz_seconds" -gt 0 ]; then
        TS_FUZZ_BUILD_JOBS="$(nproc)" "$here/scripts/fuzz.sh" "$fuzz_seconds"
    fi
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
