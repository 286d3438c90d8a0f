#!/bin/bash
# By hand: boxed texts in a real window under an Xvfb of its own, resized by the window manager's way (an X
# configure, xdotool windowsize) to each of 1600 x 881, 500 x 800 and 2600 x 1242 as soon as it is mapped. For
# each size: the two first tutorial cards (tutorial_cards.txt, frames 1000 and 1150), the pause dialog in endless
# mode with its note (pause_slide_in.txt, frame 1100) and the magic item's page (endless_magic_info.txt, frame
# 1100), as OUT/SIZE-SHOT.png.
#   tests/data/play/window_boxed_texts.sh [ZORVI] [OUT]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
zorvi=${1:-build/bin/zorvi}
out=${2:-boxed_texts}
mkdir -p "$out"
work=$(mktemp -d)
n=90
while [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ]; do n=$((n + 1)); done
display=:$n
Xvfb "$display" -screen 0 3000x1500x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb; rm -rf "$work"' EXIT
export DISPLAY=$display
sleep 1
shot() {  # SIZE W H SCRIPT FRAMES NAME
  local data="$work/$1-$6"
  "$zorvi" --fixed-step --data-dir "$data" --input "$here/$4" --frames "$5" --screenshot "$out/$1-$6.png" \
    >"$work/$1-$6.log" 2>&1 &
  local game=$! window=""
  for _ in $(seq 600); do
    window=$(xdotool search --onlyvisible --pid "$game" --name Zorvi 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "no window for $1 $6" >&2; kill $game; return 1; }
  xdotool windowsize "$window" "$2" "$3"
  wait $game
}
for size in 1600x881 500x800 2600x1242; do
  w=${size%x*} h=${size#*x}
  shot "$size" "$w" "$h" tutorial_cards.txt 1000 card1
  shot "$size" "$w" "$h" tutorial_cards.txt 1150 card2
  shot "$size" "$w" "$h" pause_slide_in.txt 1100 endless_pause
  shot "$size" "$w" "$h" endless_magic_info.txt 1100 magic_info
done
