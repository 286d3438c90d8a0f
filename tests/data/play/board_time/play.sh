#!/bin/bash
# Plays one of the scripts here through the built zorvi, headless on the fixed
# step, from a player who has seen the tutorial and every hint, and prints
# what the current game stored when the run ended.
#   play.sh ZORVI WORKDIR NAME FRAMES [SQL [FROM]]
# NAME.txt is the input script; SQL, when given, prepares the save first; FROM
# starts from the data folder an earlier run NAME left instead of a fresh one.
set -e
zorvi=$1 work=$2 name=$3 frames=$4 sql=$5 from=${6:-base}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work"
if [ ! -f "$work/base/save.db" ]; then
    "$zorvi" --headless --fixed-step --frames 700 --data-dir "$work/base" > "$work/base.log" 2>&1
    sqlite3 "$work/base/save.db" "UPDATE user_setting SET first = 0, guide = 5, firstlevel = 0, firstthress = 0,
        firstfail = 0, firstletter = 0, firstfullletter = 0, firstshing = 0, firsttimeitem = 0"
fi
rm -rf "$work/$name"
cp -r "$work/$from" "$work/$name"
[ -n "$sql" ] && sqlite3 "$work/$name/save.db" "$sql"
"$zorvi" --headless --fixed-step --frames "$frames" --input "$here/$name.txt" --data-dir "$work/$name" \
    --screenshot "$work/$name.png" > "$work/$name.log" 2>&1
echo "$name: $(sqlite3 "$work/$name/save.db" 'SELECT stage, score, time, useTimeItem FROM user_game')" \
    "checkpoints: $(sqlite3 "$work/$name/save.db" 'SELECT stage, score FROM user_game_log' | tr '\n' ' ')"
