#!/usr/bin/env python3
"""A player at a real window under Xvfb: zorvi driven by X events (xdotool), the X server's own picture of the
window grabbed at each step (xgrab.py), the CPU share from /proc. tests/data/play/window_player.py BUILD OUT SAVE_DB|- [hiddenstart]"""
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
TICK = os.sysconf("SC_CLK_TCK")
env = dict(os.environ, DISPLAY=DISPLAY); env.pop("WAYLAND_DISPLAY", None)
data = os.path.join(OUT, "data"); shutil.rmtree(data, ignore_errors=True); os.makedirs(data)
if DB != "-": shutil.copy(DB, os.path.join(data, "save.db"))
if os.environ.get("SETTINGS"): shutil.copy(os.environ["SETTINGS"], os.path.join(data, "settings.plist"))
def cpu(pid):
    f = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split(); return (int(f[11]) + int(f[12])) / TICK
def share(pid, s):
    a, t = cpu(pid), time.monotonic(); time.sleep(s); return (cpu(pid) - a) / (time.monotonic() - t)
def xdo(*a): return subprocess.run(["xdotool", *a], env=env, capture_output=True, text=True).stdout.strip()
def grab(name):
    subprocess.run([sys.executable, os.path.join(HERE, "xgrab.py"), win, os.path.join(OUT, name + ".png")], env=env, check=True)
    print(f"{time.monotonic() - t0:7.2f} s  grabbed {name}", flush=True)
def click(x, y):
    xdo("mousemove", "--window", win, str(x), str(y)); xdo("mousedown", "1"); time.sleep(0.08); xdo("mouseup", "1")
def load(): return open("/proc/loadavg").read().split()[0]
log = open(os.path.join(OUT, "log"), "w")
game = subprocess.Popen([f"{BUILD}/bin/zorvi", "--data-dir", data], env=env, stdout=log, stderr=subprocess.STDOUT)
t0 = time.monotonic()
win = ""
while not win:
    win = (xdo("search", "--onlyvisible", "--pid", str(game.pid), "--name", "Zorvi").split() or [""])[0]; time.sleep(0.2)
steps = sys.argv[4].split(",") if len(sys.argv) > 4 else ["all"]
def note(s): print(f"{time.monotonic() - t0:7.2f} s  {s}", flush=True)
try:
    if "hiddenstart" in steps:
        # Hidden from the splash on: the splash, the loading and the menu's entrance run unseen.
        xdo("windowunmap", win); note("unmapped during the splash")
        time.sleep(14); note(f"hidden share {share(game.pid, 4):.3f} (load {load()})")
        xdo("windowmap", win); time.sleep(0.5); grab("after_hidden_start")
    else:
        time.sleep(17)
    grab("menu_a"); note(f"menu idle share {share(game.pid, 4):.3f} (load {load()})"); grab("menu_b")
    click(35, 33); time.sleep(0.25); grab("settings_mid"); time.sleep(1.5); grab("settings_in")
    xdo("key", "--window", win, "Escape"); time.sleep(1.5); grab("settings_out")
    click(650, 293); time.sleep(3); grab("stage_a"); time.sleep(1.0); grab("stage_b")
    note(f"stage share {share(game.pid, 4):.3f} (load {load()})"); grab("stage_before_hide")
    xdo("windowunmap", win); note("unmapped (minimised)")
    time.sleep(3); note(f"hidden stage share {share(game.pid, 5):.3f} (load {load()})")
    time.sleep(30 - 8)
    xdo("windowmap", win); note("mapped again after 30 s"); time.sleep(0.4); grab("after_hide")
    time.sleep(3); note(f"pause dialog shown share {share(game.pid, 4):.3f} (load {load()})"); grab("pause_rest")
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
    game.send_signal(signal.SIGTERM)
    note(f"exit {game.wait(timeout=20)}")
    if XVFB: XVFB.terminate()
    import sqlite3
    c = sqlite3.connect(os.path.join(data, "save.db"))
    note(f"stored: {c.execute('SELECT stage, score, time FROM user_game').fetchall()} gold {c.execute('SELECT gold FROM user').fetchall()}")
