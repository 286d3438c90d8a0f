"""What the by-hand window scripts share: an Xvfb of their own (unless XDISPLAY names one), a fresh data folder
(with a copy of SAVE_DB, and of $SETTINGS where set), zorvi started in a window on it, and X events and grabs of
that window."""
import os, shutil, signal, sqlite3, subprocess, sys, time

HERE = os.path.dirname(os.path.abspath(__file__))


def own_display():
    """An Xvfb of the script's own, unless XDISPLAY names one."""
    if os.environ.get("XDISPLAY"): return os.environ["XDISPLAY"], None
    n = next(n for n in range(90, 200) if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"))
    server = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    return f":{n}", server


class WindowGame:
    def __init__(self, build, out, db, **environment):
        self.out = out
        self.display, self.xvfb = own_display()
        os.makedirs(out, exist_ok=True)
        self.env = dict(os.environ, DISPLAY=self.display, **environment); self.env.pop("WAYLAND_DISPLAY", None)
        self.data = os.path.join(out, "data"); shutil.rmtree(self.data, ignore_errors=True); os.makedirs(self.data)
        if db != "-": shutil.copy(db, os.path.join(self.data, "save.db"))
        if os.environ.get("SETTINGS"): shutil.copy(os.environ["SETTINGS"], os.path.join(self.data, "settings.plist"))
        log = open(os.path.join(out, "log"), "w")
        self.t0 = time.monotonic()
        self.game = subprocess.Popen([f"{build}/bin/zorvi", "--data-dir", self.data], env=self.env, stdout=log,
                                     stderr=subprocess.STDOUT)
        self.win = ""
        while not self.win:
            self.win = (self.xdo("search", "--onlyvisible", "--pid", str(self.game.pid), "--name", "Zorvi").split() or [""])[0]
            time.sleep(0.2)

    def xdo(self, *a): return subprocess.run(["xdotool", *a], env=self.env, capture_output=True, text=True).stdout.strip()

    def note(self, s): print(f"{time.monotonic() - self.t0:7.2f} s  {s}", flush=True)

    def grab(self, name):
        subprocess.run([sys.executable, os.path.join(HERE, "xgrab.py"), self.win, os.path.join(self.out, name + ".png")],
                       env=self.env, check=True)
        self.note(f"grabbed {name}")

    def click(self, x, y):
        self.xdo("mousemove", "--window", self.win, str(x), str(y)); self.xdo("mousedown", "1"); time.sleep(0.08)
        self.xdo("mouseup", "1")

    def finish(self):
        """Ends the game as a log-out would, closes the display, and prints what the stage stored."""
        self.game.send_signal(signal.SIGTERM)
        self.note(f"exit {self.game.wait(timeout=20)}")
        if self.xvfb: self.xvfb.terminate()
        c = sqlite3.connect(os.path.join(self.data, "save.db"))
        self.note(f"stored: {c.execute('SELECT stage, score, time FROM user_game').fetchall()} "
                  f"gold {c.execute('SELECT gold FROM user').fetchall()}")
