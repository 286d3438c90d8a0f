#!/bin/bash
# By hand: the game in a real window under an Xvfb of its own, resized to
# 2600 x 1242 (one pixel per design unit) nine seconds in; the screenshot at
# frame 1300 shows the menu's texts rasterised again at the new size.
#   tests/data/play/window_resize_text.sh [ZORVI] [OUT.png]
set -euo pipefail
ZORVI=${1:-build/bin/zorvi} exec "$(dirname "$0")/window_shapes.sh" 1300 621 1300 "${2:-resized.png}" "" \
  "sleep 9" "resize 2600 1242"
