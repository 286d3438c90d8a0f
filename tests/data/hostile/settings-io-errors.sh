#!/usr/bin/env bash
# By hand (needs strace): a settings file that cannot be read at that moment,
# a descriptor limit at its open or an I/O error at its read, on the built
# game played into an endless game (its bomb hint stores a setting). The file
# must stay as it was, not set aside: tests/data/hostile/settings-io-errors.sh [BUILD]
set -euo pipefail
zorvi="$(cd "${1:-build}" && pwd)/bin/zorvi"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf '760 down 1300 452\n762 up 1300 452\n' >"$work/endless.txt"
for fault in "openat:error=EMFILE" "read:error=EIO"; do
  data="$work/${fault%%:*}"
  mkdir -p "$data"
  printf '<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n\t<key>isuseBomb</key>\n\t<true/>\n</dict>\n</plist>\n' >"$data/settings.plist"
  cp "$data/settings.plist" "$work/stored"
  strace -f -o /dev/null -P "$data/settings.plist" -e trace="${fault%%:*}" -e inject="$fault" \
    "$zorvi" --headless --fixed-step --frames 1600 --input "$work/endless.txt" --data-dir "$data" >"$work/log" 2>&1
  grep 'UserDefault' "$work/log" || true
  cmp -s "$data/settings.plist" "$work/stored" && [ ! -e "$data/settings.plist.damaged" ] &&
    echo "$fault: kept" || { echo "$fault: NOT kept"; exit 1; }
done
