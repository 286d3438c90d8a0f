#!/bin/bash
# By hand: the game in a real window under an Xvfb of its own, resized to
# 2600 x 1242 (one pixel per design unit) nine seconds in; the screenshot at
# frame 1300 shows the menu's texts rasterised again at the new size.
#   tests/data/play/window_resize_text.sh [ZORVI] [OUT.png]
set -euo pipefail
zorvi=${1:-build/bin/zorvi}
out=${2:-resized.png}
data=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 3000x1500x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb; rm -rf "$data"' EXIT
export DISPLAY=$display
sleep 1
"$zorvi" --data-dir "$data/zorvi" --frames 1300 --screenshot "$out" >"$data/log" 2>&1 &
game=$!
window=""
for _ in $(seq 200); do
  window=$(xwininfo -root -tree | grep '"Zorvi"' | awk '{print $1}' || true)
  [ -n "$window" ] && break
  sleep 0.2
done
sleep 9
xdotool windowsize "$window" 2600 1242
wait $game
