#!/usr/bin/env bash
# By hand: the built game headless on a copy of its assets with some files replaced, and its log without the
# start-up lines. Settings, a save.db or an input script may be given in the environment.
#   SETTINGS=f.plist DB=save.db INPUT=taps.txt tests/data/hostile/run-with.sh BUILD OUT FRAMES [ASSET FILE]...
set -u
build=$(cd "$1" && pwd); w=$2; frames=$3; shift 3
rm -rf "$w"; mkdir -p "$w/data"
cp -rs "$build/bin/assets" "$w/assets"
while [ $# -ge 2 ]; do
  rm -f "$w/assets/$1"; mkdir -p "$(dirname "$w/assets/$1")"; cp "$2" "$w/assets/$1"; shift 2
done
if [ -n "${SETTINGS:-}" ]; then cp "$SETTINGS" "$w/data/settings.plist"; fi
if [ -n "${DB:-}" ]; then cp "$DB" "$w/data/save.db"; fi
/usr/bin/time -f "%e s, peak %M KB" "$build/bin/zorvi" --headless --fixed-step --frames "$frames" --assets "$w/assets" \
  --data-dir "$w/data" --screenshot "$w/shot.png" ${INPUT:+--input "$INPUT"} >"$w/log" 2>&1
echo "exit $?"
grep -v "JniHelper\|zorvi_app_init\|ZorviAnalytics\|Chipmunk\|NDEBUG" "$w/log"
