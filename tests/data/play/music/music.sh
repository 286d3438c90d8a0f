#!/bin/bash
# Plays the scripts here through the built zorvi under gdb (headless the audio is silent) and prints, for each, every
# call the audio engine's music was given, with its frame.
#   music.sh ZORVI WORKDIR
set -e
zorvi=$1 work=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work"
rm -rf "$work/fresh"
"$zorvi" --headless --fixed-step --frames 700 --data-dir "$work/fresh" > "$work/fresh.log" 2>&1
run() {
    echo "$1:"
    gdb -q -batch -x "$here/calls.gdb" --args "$zorvi" --headless --fixed-step --frames "$2" --input "$here/$1.txt" \
        --data-dir "$work/$1" --screenshot "$work/$1.png" 2>&1 | grep '^frame'
    echo "  stored: $(sqlite3 "$work/$1/save.db" 'SELECT stage, score, time FROM user_game')"
}
rm -rf "$work/result_dialogs" "$work/practice"
cp -r "$work/fresh" "$work/practice"
cp -r "$work/fresh" "$work/result_dialogs"
sqlite3 "$work/result_dialogs/save.db" "UPDATE user_setting SET first = 0, guide = 5, firstlevel = 0, firstthress = 0,
    firstfail = 0, firstletter = 0, firstfullletter = 0, firstshing = 0, firsttimeitem = 0;
    UPDATE user_game SET score = 100, time = 4"
run result_dialogs 1800
run practice 2050
