#!/usr/bin/env bash
# By hand (needs strace): one asset file that cannot be read at one moment, a descriptor limit at its open or an
# I/O error at its read (the Nth such call, default the first), on the built game headless. The game must tell
# it once and read it again at its next use.
#   DB=save.db tests/data/hostile/asset-io-errors.sh BUILD OUT FRAMES ASSET "openat:error=EMFILE:when=1" [INPUT]
set -u
build=$(cd "$1" && pwd); w=$2; frames=$3; asset=$4; fault=$5; input=${6:-}
rm -rf "$w"; mkdir -p "$w/data"
cp -rs "$build/bin/assets" "$w/assets"
# A file of its own: strace matches the path opened.
rm "$w/assets/$asset"; cp "$build/bin/assets/$asset" "$w/assets/$asset"
if [ -n "${DB:-}" ]; then cp "$DB" "$w/data/save.db"; fi
if [ -n "${SETTINGS:-}" ]; then cp "$SETTINGS" "$w/data/settings.plist"; fi
strace -f --seccomp-bpf -o "$w/strace" -e trace="${fault%%:*}" -P "$w/assets/$asset" -e inject="$fault" \
  "$build/bin/zorvi" --headless --fixed-step --frames "$frames" --assets "$w/assets" --data-dir "$w/data" \
  --screenshot "$w/shot.png" ${input:+--input "$input"} >"$w/log" 2>&1
echo "exit $?, $(grep -c INJECTED "$w/strace") calls failed"
grep -v "JniHelper\|zorvi_app_init\|ZorviAnalytics\|Chipmunk\|NDEBUG" "$w/log"
