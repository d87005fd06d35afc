#!/usr/bin/env bash
# Takes the popup's screenshots for the documentation under a private Xvfb with openbox.
#   take_screenshots.sh <build folder> <output folder>
set -euo pipefail

build="$(cd "$1" && pwd)"
out="$(mkdir -p "$2" && cd "$2" && pwd)"
host="$build/tests/quicksearch/gui/ts_testhost"
work="$(mktemp -d)"
trap 'kill $(jobs -p) 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT

unset DBUS_SESSION_BUS_ADDRESS XDG_CURRENT_DESKTOP WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb HOME="$work/home" XDG_RUNTIME_DIR="$work/run" ASAN_OPTIONS=detect_leaks=0
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$work/bin" "$work/data/s_img" "$work/program"
chmod 700 "$XDG_RUNTIME_DIR"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/xdg-open" && chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"
ln -s "$build/program/TS_dll.so" "$work/program/TS_dll.so"

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 2>/dev/null &
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
openbox --sm-disable &
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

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
printf 'Tapseek' | xclip -selection primary -i >/dev/null 2>&1

shot() {
    local name="$1" probe="$work/probe.json" geometry
    geometry="$(sed -E 's/.*"geometry":\[([0-9]+),([0-9]+),([0-9]+),([0-9]+)\].*"opacity".*/\3x\4+\1+\2/' "$probe")"
    local w h x y
    sleep 0.2
    IFS='x+' read -r w h x y <<<"$geometry"
    import -window root "$work/root.png"
    convert "$work/root.png" -crop "${w}x${h}+${x}+${y}" +repage -bordercolor '#d5d9e0' -border 10 "$out/$name"
}
widget_center() { # prints absolute x y of a widget's centre
    python3 - "$work/probe.json" "$1" <<'PY'
import json, sys
s = json.load(open(sys.argv[1])); g = s["geometry"]; w = s["widgets"][sys.argv[2]]["geometry"]
print(g[0] + w[0] + w[2] // 2, g[1] + w[1] + w[3] // 2)
PY
}
settle() { sleep 0.6; }

xdotool mousemove 400 300
"$host" --program "$work/program/" --data "$work/data/" --mode 0 --probe "$work/probe.json" &
for _ in $(seq 100); do [ -s "$work/probe.json" ] && break; sleep 0.1; done
settle
read -r x y <<<"$(widget_center IMG_3)"; xdotool mousemove "$x" "$y"; settle
shot popup-icons.png
read -r x y <<<"$(widget_center edit_)"; xdotool mousemove "$x" "$y" click 1; settle
xdotool key End; xdotool type --delay 40 ' search'; settle
shot popup-text.png
read -r x y <<<"$(widget_center extp_)"; xdotool mousemove "$x" "$y" click 1; settle
read -r x y <<<"$(widget_center andere_1_)"; xdotool mousemove "$((x - 100))" "$y" click 1; settle
shot popup-options.png
read -r x y <<<"$(widget_center save_2_)"; xdotool mousemove "$x" "$y" click 1; settle
