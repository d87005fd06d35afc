#!/usr/bin/env bash
# Takes the popup's screenshots for the documentation on a private virtual desktop (Xvfb with openbox).
#   take_screenshots.sh <build folder> <output folder> [de|en]
# Without a language: the popup's views with the built-in texts. With one: the shipped language files, the
# options panel opened at the screen's bottom right corner (popup-corner-options-<lang>.png) and the keyboard
# focus on an icon (popup-focus-<lang>.png). QT_SCALE_FACTOR is passed on to the popup.
set -euo pipefail

# The shots are taken on a private virtual desktop (tests/support/desktop.py, without a notification area): the
# script starts itself again inside it.
if [ -z "${TS_DESKTOP_ROOT:-}" ]; then
    exec python3 "$(dirname "$0")/../../support/desktop.py" run --tray no -- "$0" "$@"
fi

build="$(cd "$1" && pwd)"
out="$(mkdir -p "$2" && cd "$2" && pwd)"
lang="${3:-}"
source_data="$(cd "$(dirname "$0")/../../../data" && pwd)"
scale="${QT_SCALE_FACTOR:-1}"
host="$build/tests/quicksearch/gui/ts_testhost"
work="$TS_DESKTOP_ROOT"
trap 'kill $(jobs -p) 2>/dev/null || true; wait 2>/dev/null || true' EXIT

export ASAN_OPTIONS=detect_leaks=0
mkdir -p "$work/data/s_img" "$work/program"
ln -s "$build/program/TS_dll.so" "$work/program/TS_dll.so"

# A few engines with pictures of their own, and two that show the built-in picture.
picture() { convert -size 18x18 xc:none -fill "$2" -draw 'roundrectangle 1,1 16,16 4,4' -fill white \
    -draw "$3" "$work/data/s_img/$1"; }
picture a.png '#2b6fd6' 'rectangle 5,5 12,7 rectangle 5,10 12,12'
picture b.png '#d6482b' 'circle 8.5,8.5 8.5,4.5'
picture c.png '#2ba24c' 'rectangle 5,4 7,13 rectangle 10,4 12,13'
picture d.png '#8a3bd6' 'polygon 8,3 14,13 3,13'
picture e.png '#e0a21a' 'rectangle 4,8 13,10'
{
    for e in "Alpha a.png" "Beta b.png" "Gamma c.png" "Delta d.png" "Epsilon e.png" "Zeta none" "Eta none"; do
        set -- $e
        printf '[%s]\nURL=https://%s.example/?q=[KEY]\nStatus=1\nPIC=%s\nCODING=UTF-8\n\n' "$1" "$1" "$2"
    done
} >"$work/data/se_data.dat"
printf '[Settings]\nICount=5\n' >"$work/data/config.dat"
if [ -n "$lang" ]; then
    cp "$source_data/german.tsl" "$source_data/english.tsl" "$work/program/"
    printf 'lang=%s\n' "$([ "$lang" = de ] && echo 0 || echo 1)" >>"$work/data/config.dat"
fi
printf 'Tapseek' | xclip -selection primary -i >/dev/null 2>&1

shot() {
    local name="$1" probe="$work/probe.json" geometry
    geometry="$(sed -E 's/.*"geometry":\[([0-9]+),([0-9]+),([0-9]+),([0-9]+)\].*"opacity".*/\3x\4+\1+\2/' "$probe")"
    local w h x y
    sleep 0.2
    IFS='x+' read -r w h x y <<<"$geometry"
    import -window root "$work/root.png"
    convert "$work/root.png" -crop "$((w * scale))x$((h * scale))+$((x * scale))+$((y * scale))" +repage \
        -bordercolor '#d5d9e0' -border 10 "$out/$name"
}
# The screen's bottom right corner, with a frame where the screen ends. The bare root window (black) gets the
# colour of a desktop.
corner_shot() {
    local w=$((380 * scale)) h=$((140 * scale))
    sleep 0.2
    import -window root "$work/root.png"
    convert "$work/root.png" -gravity SouthEast -crop "${w}x${h}+0+0" +repage -fill '#6b7694' \
        -draw 'color 0,0 floodfill' -bordercolor '#d5d9e0' -border 10 "$out/$1"
}
widget_center() { # prints absolute x y of a widget's centre
    python3 - "$work/probe.json" "$1" "$scale" <<'PY'
import json, sys
s = json.load(open(sys.argv[1])); g = s["geometry"]; w = s["widgets"][sys.argv[2]]["geometry"]
s = float(sys.argv[3])
print(int((g[0] + w[0] + w[2] // 2) * s), int((g[1] + w[1] + w[3] // 2) * s))
PY
}
settle() { sleep 0.6; }
start_popup() { # at the pointer position x y
    rm -f "$work/probe.json"
    xdotool mousemove "$1" "$2"
    "$host" --program "$work/program/" --data "$work/data/" --mode 0 --probe "$work/probe.json" >/dev/null &
    popup_host=$!
    for _ in $(seq 100); do [ -s "$work/probe.json" ] && break; sleep 0.1; done
    settle
}
close_popup() {
    xdotool key Escape
    wait "$popup_host" || true
}

if [ -n "$lang" ]; then
    start_popup 1275 795
    read -r x y <<<"$(widget_center extp_)"; xdotool mousemove "$x" "$y" click 1; settle
    corner_shot "popup-corner-options-$lang.png"
    close_popup
    start_popup 400 300
    xdotool key Tab Tab Tab; settle
    shot "popup-focus-$lang.png"
    close_popup
    exit 0
fi

start_popup 400 300
read -r x y <<<"$(widget_center IMG_3)"; xdotool mousemove "$x" "$y"; settle
shot popup-icons.png
read -r x y <<<"$(widget_center edit_)"; xdotool mousemove "$x" "$y" click 1; settle
xdotool key End; xdotool type --delay 40 ' search'; settle
shot popup-text.png
read -r x y <<<"$(widget_center extp_)"; xdotool mousemove "$x" "$y" click 1; settle
read -r x y <<<"$(widget_center andere_1_)"; xdotool mousemove "$((x - 100))" "$y" click 1; settle
shot popup-options.png
read -r x y <<<"$(widget_center save_2_)"; xdotool mousemove "$x" "$y" click 1; settle
