#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine for Tapseek, builds it, and runs it, runs every test or makes the package.
#   scripts/dev.sh run    install what is missing, build, start build/program/tapseek
#   scripts/dev.sh test   install what is missing, build with sanitizers, run every test, build the Debian
#                         package and test it installed, then a short run of each fuzzer (TS_FUZZ_SECONDS each,
#                         default 40; 0 leaves them out)
#   scripts/dev.sh deb    install what is missing, make build-deb/tapseek_<version>_amd64.deb (Release)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

packages=(
    cmake ninja-build g++ pkg-config clang-format clang libclang-rt-14-dev
    qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libzip-dev liblz4-dev libsqlite3-dev
    libx11-xcb-dev libxcb1-dev libxcb-keysyms1-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb openbox xdotool xclip imagemagick trayer xcompmgr x11-utils fonts-dejavu-core zip unzip python3 x11-xkb-utils
    dpkg-dev file lintian appstream desktop-file-utils man-db xdg-utils shared-mime-info libglib2.0-bin
    sway xwayland wtype wl-clipboard gnome-settings-daemon-common libkf5globalaccel-bin dbus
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

# The package's own Release build, with Debian's hardening flags; no tests in it, so it adds one build of the
# program only. Prints the package's path last.
build_deb() {
    local dir="$here/build-deb" cxxflags ldflags
    cxxflags="$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS)"
    cxxflags="$cxxflags $(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS)"
    ldflags="$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)"
    # The program folder is not a library folder: lib/tapseek, not lib/<multiarch>/tapseek.
    build "$dir" -DCMAKE_BUILD_TYPE=Release -DTAPSEEK_BUILD_TESTS=OFF -DCMAKE_INSTALL_LIBDIR=lib \
        "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" \
        "-DCMAKE_SHARED_LINKER_FLAGS=$ldflags" "-DCMAKE_MODULE_LINKER_FLAGS=$ldflags" >&2
    rm -f "$dir"/tapseek_*.deb
    (cd "$dir" && cpack -G DEB >&2)
    ls "$dir"/tapseek_*.deb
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
    deb="$(build_deb)"
    python3 "$here/tests/package/installed_test.py" "$deb"
    fuzz_seconds="${TS_FUZZ_SECONDS:-40}"
    if [ "$fuzz_seconds" -gt 0 ]; then
        TS_FUZZ_BUILD_JOBS="$(nproc)" "$here/scripts/fuzz.sh" "$fuzz_seconds"
    fi
    ;;
deb)
    install_packages
    deb="$(build_deb)"
    echo "Built $deb; install it with: sudo apt-get install $deb"
    ;;
*)
    echo "usage: $0 run|test|deb" >&2
    exit 2
    ;;
esac
