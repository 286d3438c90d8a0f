#!/usr/bin/env python3
"""A player at a real window under Xvfb: zorvi driven by X events (xdotool), the X server's own picture of the
window grabbed at each step (xgrab.py), the CPU share from /proc. tests/data/play/window_player.py BUILD OUT SAVE_DB|- [hiddenstart]"""
import os, sys, time
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_game import WindowGame
BUILD, OUT, DB = sys.argv[1], sys.argv[2], sys.argv[3]
TICK = os.sysconf("SC_CLK_TCK")
def cpu(pid):
    f = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split(); return (int(f[11]) + int(f[12])) / TICK
def share(pid, s):
    a, t = cpu(pid), time.monotonic(); time.sleep(s); return (cpu(pid) - a) / (time.monotonic() - t)
def load(): return open("/proc/loadavg").read().split()[0]
g = WindowGame(BUILD, OUT, DB)
xdo, note, grab, click, win = g.xdo, g.note, g.grab, g.click, g.win
steps = sys.argv[4].split(",") if len(sys.argv) > 4 else ["all"]
try:
    if "hiddenstart" in steps:
        # Hidden from the splash on: the splash, the loading and the menu's entrance run unseen.
        xdo("windowunmap", win); note("unmapped during the splash")
        time.sleep(14); note(f"hidden share {share(g.game.pid, 4):.3f} (load {load()})")
        xdo("windowmap", win); time.sleep(0.5); grab("after_hidden_start")
    else:
        time.sleep(17)
    grab("menu_a"); note(f"menu idle share {share(g.game.pid, 4):.3f} (load {load()})"); grab("menu_b")
    click(35, 33); time.sleep(0.25); grab("settings_mid"); time.sleep(1.5); grab("settings_in")
    xdo("key", "--window", win, "Escape"); time.sleep(1.5); grab("settings_out")
    click(650, 293); time.sleep(3); grab("stage_a"); time.sleep(1.0); grab("stage_b")
    note(f"stage share {share(g.game.pid, 4):.3f} (load {load()})"); grab("stage_before_hide")
    xdo("windowunmap", win); note("unmapped (minimised)")
    time.sleep(3); note(f"hidden stage share {share(g.game.pid, 5):.3f} (load {load()})")
    time.sleep(30 - 8)
    xdo("windowmap", win); note("mapped again after 30 s"); time.sleep(0.4); grab("after_hide")
    time.sleep(3); note(f"pause dialog shown share {share(g.game.pid, 4):.3f} (load {load()})"); grab("pause_rest")
    xdo("windowmove", win, "0", "0"); time.sleep(0.3)
    xdo("windowsize", win, "900", "700"); time.sleep(1.0); grab("resized_900x700")
    xdo("windowsize", win, "1600", "881"); time.sleep(1.0); grab("resized_1600x881")
    xdo("windowsize", win, "1300", "621"); time.sleep(1.0); grab("resized_back")
    click(649, 222); note("Continue"); time.sleep(2.0); grab("continued")
    # A bomb: a double tap on the board; its burst and the candies it takes must show.
    xdo("mousemove", "--window", win, "650", "300", "click", "--repeat", "2", "--delay", "90", "1")
    time.sleep(0.15); grab("bomb_a"); time.sleep(0.3); grab("bomb_b"); time.sleep(1.0); grab("bomb_c")
    time.sleep(2.0); grab("before_quit")
finally:
    g.finish()
