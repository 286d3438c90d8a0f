#!/usr/bin/env python3
"""A second player at a real window: an expose after another window covered the idle menu, the sound switch,
a bomb's burst, and the sound while minimised (SDL's disk audio driver writes what the game plays to a file).
tests/data/play/window_sound.py BUILD OUT SAVE_DB"""
import os, shutil, signal, subprocess, sys, time
BUILD, OUT, DB = sys.argv[1], sys.argv[2], sys.argv[3]
HERE = os.path.dirname(os.path.abspath(__file__))
def own_display():
    """An Xvfb of the script's own, unless XDISPLAY names one."""
    if os.environ.get("XDISPLAY"): return os.environ["XDISPLAY"], None
    n = next(n for n in range(90, 200) if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"))
    server = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    return f":{n}", server
DISPLAY, XVFB = own_display()
os.makedirs(OUT, exist_ok=True)
env = dict(os.environ, DISPLAY=DISPLAY, SDL_AUDIODRIVER="disk",
           SDL_DISKAUDIOFILE=os.path.join(OUT, "audio.raw")); env.pop("WAYLAND_DISPLAY", None)
data = os.path.join(OUT, "data"); shutil.rmtree(data, ignore_errors=True); os.makedirs(data)
shutil.copy(DB, os.path.join(data, "save.db"))
if os.environ.get("SETTINGS"): shutil.copy(os.environ["SETTINGS"], os.path.join(data, "settings.plist"))
def xdo(*a): return subprocess.run(["xdotool", *a], env=env, capture_output=True, text=True).stdout.strip()
def grab(name):
    subprocess.run([sys.executable, os.path.join(HERE, "xgrab.py"), win, os.path.join(OUT, name + ".png")], env=env, check=True)
    note(f"grabbed {name}")
def click(x, y):
    xdo("mousemove", "--window", win, str(x), str(y)); xdo("mousedown", "1"); time.sleep(0.08); xdo("mouseup", "1")
def note(s): print(f"{time.monotonic() - t0:7.2f} s  {s}", flush=True)
log = open(os.path.join(OUT, "log"), "w")
t0 = time.monotonic()
game = subprocess.Popen([f"{BUILD}/bin/zorvi", "--data-dir", data], env=env, stdout=log, stderr=subprocess.STDOUT)
win = ""
while not win:
    win = (xdo("search", "--onlyvisible", "--pid", str(game.pid), "--name", "Zorvi").split() or [""])[0]; time.sleep(0.2)
note("window up")
try:
    xdo("windowmove", win, "0", "0")
    time.sleep(17); grab("menu")
    cover = subprocess.Popen(["xmessage", "-geometry", "700x400+100+100", "a window over the game"], env=env)
    time.sleep(1.5); subprocess.run([sys.executable, os.path.join(HERE, "xgrab.py"), "root", os.path.join(OUT, "covered.png")], env=env)
    cover.kill(); cover.wait(); time.sleep(1.0); grab("uncovered")
    click(35, 33); time.sleep(1.8); click(405, 362); time.sleep(0.8); grab("sound_off"); click(405, 362); time.sleep(0.8); grab("sound_on")
    xdo("key", "--window", win, "Escape"); time.sleep(1.5)
    click(650, 293); note("Play"); time.sleep(4)
    xdo("mousemove", "--window", win, "650", "300", "click", "--repeat", "2", "--delay", "90", "1"); note("double tap")
    time.sleep(0.1); grab("bomb_a"); time.sleep(0.2); grab("bomb_b"); time.sleep(1.5); grab("bomb_c")
    xdo("windowunmap", win); note("unmapped"); time.sleep(10)
    xdo("windowmap", win); note("mapped"); time.sleep(3); grab("after")
    click(649, 222); note("Continue"); time.sleep(3)
finally:
    game.send_signal(signal.SIGTERM)
    note(f"exit {game.wait(timeout=20)}")
    if XVFB: XVFB.terminate()
    import sqlite3
    c = sqlite3.connect(os.path.join(data, "save.db"))
    note(f"stored: {c.execute('SELECT stage, score, time FROM user_game').fetchall()} gold {c.execute('SELECT gold FROM user').fetchall()}")
# The loudest sample of each half second the game played (44.1 kHz, 16-bit stereo): 0 is silence.
import array
samples = array.array("h", open(os.path.join(OUT, "audio.raw"), "rb").read())
half = 44100
print(" ".join(f"{i / (2 * 44100):.1f}:{max(map(abs, samples[i:i + half]), default=0)}" for i in range(0, len(samples), half)))
