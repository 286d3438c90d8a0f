#!/usr/bin/env bash
# A check by hand of the game in a real window, driven by real X events:
#   tests/data/window/resize_check.sh BUILD_BIN_DIR OUT_DIR
# On an X server of its own (Xvfb, 1920 x 1080), with the real clock, for a
# player who has seen the tutorial: the menu is resized, Play and the pause
# button are clicked where they are drawn in the new size, the window is
# resized again under the pause dialog, and F11 goes fullscreen and back.
# Each run leaves its last frame in OUT_DIR as NAME.png, to look at.
set -euo pipefail
bin=$(cd "$1" && pwd)
out=$(mkdir -p "$2" && cd "$2" && pwd)

Xvfb :79 -screen 0 1920x1080x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb' EXIT
export DISPLAY=:79
sleep 1

# The window pixel where a design point of the 2600 x 1242 layout is drawn in a W x H window.
at() {
  awk -v w="$1" -v h="$2" -v x="$3" -v y="$4" 'BEGIN {
    s = w / 2600; if (h / 1242 < s) s = h / 1242
    left = int((w - 2600 * s) / 2); top = int((h - 1242 * s) / 2)
    printf "%d %d", left + x * s + 0.5, top + (1242 - y) * s + 0.5 }'
}

# A data folder where the tutorial is done: the menu's first frames write it.
"$bin/zorvi" --headless --fixed-step --frames 700 --data-dir "$out/base" >/dev/null 2>&1
sqlite3 "$out/base/save.db" "UPDATE user_setting SET first = 0, guide = 5, firstlevel = 0, firstthress = 0,
  firstfail = 0, firstletter = 0, firstfullletter = 0, firstshing = 0, firsttimeitem = 0"

# play NAME FRAMES STEPS...: "wait S", "size W H", "key K", "click X Y", "info"
play() {
  local name=$1 frames=$2
  shift 2
  rm -rf "$out/$name"
  cp -r "$out/base" "$out/$name"
  "$bin/zorvi" --frames "$frames" --data-dir "$out/$name" --screenshot "$out/$name.png" >"$out/$name.log" 2>&1 &
  local game=$! window
  window=$(timeout 60 xdotool search --sync --class '^zorvi$' | head -1)
  while [ $# -gt 0 ]; do
    case $1 in
      wait) sleep "$2"; shift 2 ;;
      size) xdotool windowsize "$window" "$2" "$3"; shift 3 ;;
      key) xdotool key --window "$window" "$2"; shift 2 ;;
      click) xdotool mousemove --window "$window" "$2" "$3" click 1; shift 3 ;;
      info) xwininfo -id "$window" | grep -E 'Width|Height' | tr -s ' \n' ' '; echo; shift ;;
    esac
  done
  wait "$game"
  echo "$name: exit $?"
}

play maximised 1500 wait 13 size 1600 881 wait 1 click $(at 1600 881 1300 656) wait 3 \
  click $(at 1600 881 90 1158) wait 2 size 500 800 wait 1 info
play fullscreen 1400 wait 13 key F11 wait 2 click $(at 1920 1080 1300 656) wait 3 click $(at 1920 1080 90 1158)
play small 1500 wait 13 key F11 wait 2 key F11 wait 2 size 320 240 wait 1 click $(at 320 240 1300 656) wait 3 \
  click $(at 320 240 90 1158) wait 2 info
