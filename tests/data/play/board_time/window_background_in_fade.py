#!/usr/bin/env python3
"""Going to the background during the fade into a stage, with real X events.

Starts its own Xvfb and the built zorvi in a window on a copy of the data
folder DATA (a player past the tutorial: play.sh leaves one in WORKDIR/base),
gives it the focus, clicks Play, unmaps the window at once, inside the 0.3 s
fade (with no window manager the game hears it lose the focus, which counts
as going to the background, as a minimise does), keeps it hidden for
SECONDS, maps it again and gives it the focus back, and ends the game with
SIGTERM, which saves its last frame to OUT_PNG. Prints what the stage stored.

    window_background_in_fade.py ZORVI DATA OUT_PNG [SECONDS]
"""
import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

ZORVI, DATA, OUT = sys.argv[1:4]
SECONDS = float(sys.argv[4]) if len(sys.argv) > 4 else 75.0
FRAME_H, DESIGN_H = 621, 1242.0


def xdotool(env, *args):
    return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True).stdout.strip()


def main():
    display = next(f":{n}" for n in range(90, 200) if not os.path.exists(f"/tmp/.X{n}-lock"))
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = dict(os.environ, DISPLAY=display)
    env.pop("WAYLAND_DISPLAY", None)
    folder = tempfile.mkdtemp(prefix="zorvi-fade-")
    shutil.copytree(DATA, os.path.join(folder, "data"))
    try:
        time.sleep(1)
        game = subprocess.Popen([ZORVI, "--screenshot", OUT, "--data-dir", os.path.join(folder, "data")], env=env,
                                stdout=open(os.path.join(folder, "log"), "w"), stderr=subprocess.STDOUT)
        window = ""
        while not window:
            window = xdotool(env, "search", "--onlyvisible", "--pid", str(game.pid), "--name", "Zorvi")
            time.sleep(0.2)
        window = window.split()[0]
        # The logo, the loading scene and the menu's entrance.
        time.sleep(20)
        xdotool(env, "windowfocus", "--sync", window)
        scale = FRAME_H / DESIGN_H
        xdotool(env, "mousemove", "--window", window, str(int(1300 * scale)), str(int(FRAME_H - 656 * scale)))
        xdotool(env, "mousedown", "1")
        xdotool(env, "mouseup", "1")
        xdotool(env, "windowunmap", window)
        time.sleep(SECONDS)
        xdotool(env, "windowmap", window)
        xdotool(env, "windowfocus", "--sync", window)
        time.sleep(3)
        game.send_signal(signal.SIGTERM)
        game.wait(timeout=30)
        row = sqlite3.connect(os.path.join(folder, "data", "save.db")).execute(
            "SELECT stage, score, time FROM user_game").fetchone()
        print(f"stored stage, score, seconds: {row}")
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
