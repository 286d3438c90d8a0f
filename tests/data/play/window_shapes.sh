#!/bin/bash
# By hand: the game in a real window on an Xvfb of its own, resized to W x H as soon as it shows, then played with
# real X events; the screenshot is the window's last frame.
#   tests/data/play/window_shapes.sh W H FRAMES OUT.png DATADIR [STEP...]
# DATADIR (may be "") is copied first. A STEP is "sleep S", "click X Y" (design units, mapped into the centred
# scene between its bars), "resize W H" or "key NAME" (an X key name such as F11 or Escape). The window runs at
# 60 frames a second, so a step's time is its frame / 60 after the window shows, give or take the machine's load.
# For example the pause dialog at 1600 x 881, a menu left and a stage paused by mouse clicks:
#   tests/data/play/window_shapes.sh 1600 881 1250 paused.png DIR "sleep 13" "click 1300 656" "sleep 5" "click 90 1162"
set -u
W=$1 H=$2 frames=$3 out=$4 seed=$5
shift 5
zorvi=${ZORVI:-build/bin/zorvi}
data=$(mktemp -d)
[ -n "$seed" ] && cp -r "$seed"/. "$data"/
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 2700x1400x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb; rm -rf "$data"' EXIT
export DISPLAY=$display
sleep 1
"$zorvi" --data-dir "$data" --frames "$frames" --screenshot "$out" >"$out.log" 2>&1 &
game=$!
window=""
for _ in $(seq 600); do
  window=$(xwininfo -root -tree | grep '"Zorvi"' | awk '{print $1}' | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "no window"; kill $game; exit 1; }
xdotool windowsize "$window" "$W" "$H"
xdotool windowmove "$window" 0 0
# A design point to a window pixel: the 2600 x 1242 scene drawn as large as fits, centred.
pixel() {
  awk -v W="$W" -v H="$H" -v x="$1" -v y="$2" 'BEGIN {
    s = W / 2600 < H / 1242 ? W / 2600 : H / 1242
    printf "%d %d", (W - 2600 * s) / 2 + x * s, (H - 1242 * s) / 2 + (1242 - y) * s }'
}
for step in "$@"; do
  set -- $step
  case $1 in
    sleep) sleep "$2" ;;
    click) read -r px py < <(pixel "$2" "$3")
           xdotool mousemove --window "$window" "$px" "$py" mousedown 1; sleep 0.08; xdotool mouseup 1 ;;
    resize) W=$2 H=$3; xdotool windowsize "$window" "$W" "$H" ;;
    key) xdotool key --window "$window" "$2" ;;
  esac
done
wait $game
