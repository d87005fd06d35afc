#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine for Tapseek, builds it, and runs it, runs every test or makes the package.
#   scripts/dev.sh run    install what is missing, build, start build/program/tapseek
#   scripts/dev.sh test   install what is missing, build with sanitizers, run every test, build the Debian
#                         package and test it installed, then a short run of each fuzzer (TS_FUZZ_SECONDS each,
#                         default 40; 0 leaves them out)
#   scripts/dev.sh deb    install what is missing, make build-deb/tapseek_<version>_amd64.deb (Release)
#   scripts/dev.sh windows  install what is missing, cross-build the Windows program with MinGW into
#                         build-windows/program/ and zip it (build-windows/Tapseek-<version>-windows-x64.zip); with
#                         "windows test" it then runs the Windows tests under Wine. The Qt SDK comes from
#                         TAPSEEK_WINSDK (default ../shared/winsdk/qt6.4.2-mingw-x86_64.tar.xz)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

packages=(
    cmake ninja-build g++ pkg-config clang-format clang libclang-rt-14-dev
    qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libzip-dev liblz4-dev libsqlite3-dev
    libx11-xcb-dev libxcb1-dev libxcb-keysyms1-dev libglib2.0-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb openbox xdotool xclip imagemagick trayer xcompmgr x11-utils fonts-dejavu-core zip unzip python3 x11-xkb-utils
    dpkg-dev file lintian appstream desktop-file-utils man-db xdg-utils shared-mime-info libglib2.0-bin
    sway xwayland wtype wl-clipboard gnome-settings-daemon-common libkf5globalaccel-bin dbus
    kwin-wayland python3-gi gir1.2-gtk-3.0
    gnome-shell gnome-settings-daemon mutter
    g++-mingw-w64-x86-64-posix wine64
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

# The Qt SDK for MinGW: a stored archive, unpacked into the build folder (Qt itself is never rebuilt here).
windows_sdk_archive() {
    echo "${TAPSEEK_WINSDK:-$here/../shared/winsdk/qt6.4.2-mingw-x86_64.tar.xz}"
}

windows_sdk() {
    local archive
    archive="$(windows_sdk_archive)"
    local sdk="$here/build-windows/sdk"
    if [ ! -f "$archive" ]; then
        echo "The Windows build needs the Qt SDK for MinGW, and $archive is missing." >&2
        echo "Set TAPSEEK_WINSDK to the archive's path (see ../shared/winsdk/README.md)." >&2
        return 1
    fi
    if [ ! -f "$sdk/.unpacked" ] || [ "$archive" -nt "$sdk/.unpacked" ]; then
        rm -rf "$sdk"
        mkdir -p "$sdk"
        tar xJf "$archive" -C "$sdk"
        touch "$sdk/.unpacked"
    fi
    local toolchain
    toolchain="$(ls "$sdk"/*/mingw-toolchain.cmake 2>/dev/null | head -n 1)"
    if [ -z "$toolchain" ]; then
        echo "$archive holds no mingw-toolchain.cmake; is it the Qt SDK for MinGW?" >&2
        return 1
    fi
    echo "$toolchain"
}

# The Windows program: the drawing programs built for this machine first (the cross build cannot run its own),
# then Tapseek.exe, TS_dll.dll and the plain C++ tests, the program folder and its zip.
build_windows() {
    local toolchain launcher=()
    toolchain="$(windows_sdk)"
    command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S "$here" -B "$here/build-windows/host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAPSEEK_BUILD_TESTS=OFF \
        "${launcher[@]}" >/dev/null
    cmake --build "$here/build-windows/host" -j "$(nproc)" --target ts_drawpictures ts_artgen
    cmake -S "$here" -B "$here/build-windows" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DTAPSEEK_WERROR=ON -DTAPSEEK_HOST_TOOLS_DIR="$here/build-windows/host" \
        "${launcher[@]}"
    cmake --build "$here/build-windows" -j "$(nproc)"
    cmake --build "$here/build-windows" --target ts_windows_zip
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
    # The SDK is not in the repository: a machine without it runs everything else and says so plainly, while
    # "scripts/dev.sh windows" alone stops with the reason.
    if [ -f "$(windows_sdk_archive)" ]; then
        build_windows
        ctest --test-dir "$here/build-windows" --output-on-failure -j "$(nproc)"
    else
        echo "=== The Windows build and its Wine tests were NOT run: no Qt SDK for MinGW at $(windows_sdk_archive)."
        echo "=== Set TAPSEEK_WINSDK to the archive (see ../shared/winsdk/README.md) to run them."
    fi
    ;;
deb)
    install_packages
    deb="$(build_deb)"
    echo "Built $deb; install it with: sudo apt-get install $deb"
    ;;
windows)
    install_packages
    build_windows
    if [ "${2:-}" = "test" ]; then
        ctest --test-dir "$here/build-windows" --output-on-failure -j "$(nproc)"
    fi
    ;;
*)
    echo "usage: $0 run|test|deb|windows [test]" >&2
    exit 2
    ;;
esac
