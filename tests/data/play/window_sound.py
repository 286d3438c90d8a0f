#!/usr/bin/env python3
"""A second player at a real window: an expose after another window covered the idle menu, the sound switch,
a bomb's burst, and the sound while minimised (SDL's disk audio driver writes what the game plays to a file).
tests/data/play/window_sound.py BUILD OUT SAVE_DB"""
import array, os, subprocess, sys, time
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_game import HERE, WindowGame
BUILD, OUT, DB = sys.argv[1], sys.argv[2], sys.argv[3]
g = WindowGame(BUILD, OUT, DB, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=os.path.join(OUT, "audio.raw"))
xdo, note, grab, click, win, env = g.xdo, g.note, g.grab, g.click, g.win, g.env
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
    g.finish()
# The loudest sample of each half second the game played (44.1 kHz, 16-bit stereo): 0 is silence.
samples = array.array("h", open(os.path.join(OUT, "audio.raw"), "rb").read())
half = 44100
print(" ".join(f"{i / (2 * 44100):.1f}:{max(map(abs, samples[i:i + half]), default=0)}" for i in range(0, len(samples), half)))
