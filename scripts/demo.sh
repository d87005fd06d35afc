#!/usr/bin/env bash
# Shows Tapseek at work on a machine without a display: a virtual display with a window manager and a
# notification area, the default data in a temporary home, both hotkeys pressed on a marked text, an engine
# clicked in the popup and the main window opened. Nothing opens a browser: the addresses are written down.
#   scripts/demo.sh [output folder]
# Environment: TAPSEEK_BUILD (build folder, default build/, built as scripts/dev.sh run builds it when empty; it
# must hold a release build), TAPSEEK_DEMO_LANG (en or de, default en), TAPSEEK_DEMO_TEXT (the marked text,
# default "Äpfel 1+1").
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TAPSEEK_BUILD:-$here/build}"
language="${TAPSEEK_DEMO_LANG:-en}"
marked="${TAPSEEK_DEMO_TEXT:-Äpfel 1+1}"

fail() {
    echo "demo: $*" >&2
    if [ -n "${out:-}" ] && [ -n "${DISPLAY:-}" ]; then
        import -window root "$out/failed.png" 2>/dev/null || true
    fi
    exit 1
}

missing=()
for tool in python3 Xvfb openbox xdotool xclip xprop xwininfo import convert display; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
[ ${#missing[@]} -eq 0 ] || fail "missing ${missing[*]}; scripts/dev.sh test installs everything the demo needs"
if [ ! -x "$build/program/tapseek" ] || [ ! -e "$build/program/TS_dll.so" ]; then
    echo "demo: building Tapseek in $build first"
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAPSEEK_BUILD_TESTS=OFF >/dev/null
    cmake --build "$build"
fi
# The screenshots show the version line of the About bar: a Debug build would put "debug" in every one of them.
version="$("$build/program/tapseek" --version)" || fail "$build/program/tapseek --version failed"
case "$version" in
*debug*) fail "$build holds a Debug build ($version); the demo needs a release build: scripts/dev.sh run builds one in build/, or set TAPSEEK_BUILD" ;;
esac
case "$language" in
de) lang=0 ;;
en) lang=1 ;;
*) fail "TAPSEEK_DEMO_LANG must be en or de" ;;
esac

# Everything below runs on a private virtual desktop (tests/support/desktop.py): a display with a window manager,
# a notification area where trayer is installed, a fresh home and a stand-in for xdg-open that writes the
# addresses down. The script starts itself again inside it.
if [ -z "${TS_DESKTOP_ROOT:-}" ]; then
    echo "demo: starting a virtual display"
    exec python3 "$here/tests/support/desktop.py" run --screen 1024x640 --tray auto -- "$0" "$@"
fi

out="${1:-$(mktemp -d "${TMPDIR:-/tmp}/tapseek-demo.XXXXXX")}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
work="$TS_DESKTOP_ROOT"
pids=()
cleanup() {
    local pid
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        pid="${pids[i]}"
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# waitfor <seconds> <what> <command...>: polls until the command succeeds; only a thing that never comes fails.
waitfor() {
    local seconds="$1" what="$2"
    shift 2
    local end=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$end" ] || fail "timed out waiting for $what (see $out)"
        sleep 0.1
    done
}

unset LC_ALL LANGUAGE
export LANG=C.UTF-8
export ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}"
mkdir -p "$HOME/.config/Tapseek"
opened="$TS_DESKTOP_OPENED"
: >"$opened"
# The shipped settings, with the quick guide already read and the language chosen.
{
    cat "$build/program/config.dat"
    printf 'Info=1\nlang=%s\n' "$lang"
} >"$HOME/.config/Tapseek/config.dat"

# A calm desktop behind the windows (openbox leaves the root window black).
convert -size 1024x640 gradient:'#51688a'-'#243244' "$work/desktop.png"
display -window root "$work/desktop.png" 2>/dev/null || true

shot() { import -window root "$out/$1"; }
# crop <window> <file>: the window with its frame and a margin of the desktop around it.
crop() {
    local info x y w h left=0 right=0 top=0 bottom=0 extents
    info="$(xwininfo -id "$1")"
    x="$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")"
    y="$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")"
    w="$(sed -n 's/.*Width: *//p' <<<"$info")"
    h="$(sed -n 's/.*Height: *//p' <<<"$info")"
    extents="$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')"
    [ -n "$extents" ] && IFS=, read -r left right top bottom <<<"$extents"
    x=$((x - left - 12)) y=$((y - top - 12)) w=$((w + left + right + 24)) h=$((h + top + bottom + 24))
    import -window root "$work/root.png"
    convert "$work/root.png" -crop "${w}x${h}+$((x > 0 ? x : 0))+$((y > 0 ? y : 0))" +repage "$out/$2"
}
visible() { xdotool search --onlyvisible --name '^Tapseek$' 2>/dev/null || true; }
main_window() {
    local wid
    for wid in $(visible); do
        xdotool getwindowgeometry "$wid" | grep -q '540x436' && echo "$wid" && return 0
    done
    return 1
}
popup() {
    local wid
    for wid in $(visible); do
        xdotool getwindowgeometry "$wid" | grep -q '540x436' || { echo "$wid" && return 0; }
    done
    return 1
}
lines() { grep -c . "$opened" || true; }

echo "demo: starting $build/program/tapseek in a temporary home"
"$build/program/tapseek" 2>"$out/tapseek.log" &
tapseek=$!
pids+=("$tapseek")
waitfor 30 "the program's windows" sh -c 'xdotool search --class tapseek | grep -q .'

printf '%s' "$marked" | xclip -selection primary -i
waitfor 10 "the marked text" sh -c '[ "$(xclip -o -selection primary)" = "$1" ]' sh "$marked"
echo "demo: marked \"$marked\""

# The hotkeys are grabbed by start-up's last step: press until the standard search answers.
end=$((SECONDS + 40))
until [ "$(lines)" -ge 1 ]; do
    [ "$SECONDS" -lt "$end" ] || fail "Ctrl+Alt+E never answered"
    xdotool key ctrl+alt+e
    sleep 1.5
done
echo "demo: Ctrl+Alt+E opened $(sed -n 1p "$opened")"

xdotool mousemove 300 240
xdotool key ctrl+alt+w
waitfor 20 "the popup" popup
sleep 0.8
wid="$(popup)"
shot 01-desktop-popup.png
crop "$wid" 02-popup.png
# The sixth engine of the first row; the icons are 18 pixels apart by 21.
xdotool mousemove --window "$wid" $((20 + 5 * 21 + 9)) 29
sleep 0.6
crop "$wid" 03-popup-hint.png
before="$(lines)"
xdotool click 1
waitfor 20 "the engine's address" sh -c '[ "$(grep -c . "$1")" -gt "$2" ]' sh "$opened" "$before"
echo "demo: the popup opened $(tail -n1 "$opened")"
waitfor 20 "the popup to close" sh -c '! xdotool search --onlyvisible --name "^Tapseek$" | grep -q .'

# Once more for the options panel, which the popup's second button on the left opens in its place.
xdotool mousemove 300 240
xdotool key ctrl+alt+w
waitfor 20 "the popup" popup
sleep 0.8
wid="$(popup)"
xdotool mousemove --window "$wid" 7 18 click 1
sleep 1.0
crop "$(popup)" 04-popup-options.png
# The panel's OK button brings the icons back; the top button of the left column closes the popup.
xdotool mousemove --window "$wid" 300 79 click 1
sleep 0.6
xdotool mousemove --window "$wid" 7 6 click 1
waitfor 20 "the popup to close" sh -c '! xdotool search --onlyvisible --name "^Tapseek$" | grep -q .'

# A second start hands "show" to the running program and ends.
"$build/program/tapseek" 2>>"$out/tapseek.log"
waitfor 20 "the main window" main_window
sleep 2.0 # the settings bar rolls open
wid="$(main_window)"
crop "$wid" "05-main-settings-$language.png"
# The other flag switches the running program's language; then back again.
other=de
flag=$((4 + 1 + 358 + 8))
[ "$language" = de ] && other=en && flag=$((4 + 1 + 386 + 8))
xdotool mousemove --window "$wid" "$flag" $((4 + 25 + 9 + 5)) click 1
sleep 1.0
crop "$wid" "06-main-settings-$other.png"
[ "$language" = de ] && flag=$((4 + 1 + 358 + 8)) || flag=$((4 + 1 + 386 + 8))
xdotool mousemove --window "$wid" "$flag" $((4 + 25 + 9 + 5)) click 1
sleep 1.0
# The catalogue bar: its header sits below the open settings bar.
xdotool mousemove --window "$wid" 200 297 click 1
sleep 2.5
crop "$wid" 07-main-catalogue.png
shot 08-desktop-main.png
xdotool windowactivate --sync "$wid" key Escape
waitfor 20 "the window to hide" sh -c '! xdotool search --onlyvisible --name "^Tapseek$" | grep -q .'
sleep 0.5

cp "$opened" "$out/addresses.txt"
cp "$HOME/.config/Tapseek/config.dat" "$out/config.dat"
echo
echo "Tapseek demo done. Output folder: $out"
echo "  screenshots:   $(cd "$out" && ls ./*.png | tr '\n' ' ')"
echo "  addresses.txt: what would have opened in the browser:"
sed 's/^/    /' "$out/addresses.txt"
