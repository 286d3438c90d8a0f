#!/usr/bin/env bash
# Renders an SVG picture to a JPEG: rsvg-convert draws it, pngtopnm drops the alpha, cjpeg compresses.
# usage: svg2jpg.sh SOURCE.svg OUTPUT.jpg
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 SOURCE.svg OUTPUT.jpg" >&2
  exit 2
fi
part="$2.part"
trap 'rm -f "$part"' EXIT
rsvg-convert "$1" | pngtopnm | cjpeg -quality 88 -optimize -outfile "$part"
mv "$part" "$2"
