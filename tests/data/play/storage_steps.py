# By hand: every step a player takes, played through the real zorvi (headless, fixed step) and killed with SIGKILL
# at each of its writes (strace injects the signal at the Nth pwrite64); save.db is then read with sqlite3 and
# must hold the state from just before the step or just after it. Candy positions come from the frame
# (screenshots read by png.py); dialog buttons are where their layouts put them.
#   python3 tests/data/play/storage_steps.py [ZORVI] [WORK_DIR] [SCENARIO...]
import os, shutil, signal, sqlite3, subprocess, sys, time
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png import load

ZORVI = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else 'build/bin/zorvi')
WORK = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else '/tmp/zorvi-storage-steps')
ONLY = sys.argv[3:]
PLAY = '700 down 1300 656\n702 up 1300 656\n'  # the menu's Play (or Continue)
HINTS_OFF = ("UPDATE user_setting SET first=0, guide=5, firstlevel=0, firstthress=0, firstfail=0, firstletter=0, "
             "firstfullletter=0, firstshing=0, firsttimeitem=0, SHOWBOMB=0, SHOWSHOCK=0, SHOWRAGE=0, firstbomb=0; "
             "UPDATE user SET gold=500;")

def zorvi(data, frames, script='', shot=None, strace=None, assets=None):
    open(data + '.txt', 'w').write(script)
    args = [ZORVI, '--headless', '--fixed-step', '--frames', str(frames), '--data-dir', data, '--input', data + '.txt']
    if shot: args += ['--screenshot', shot]
    if assets: args += ['--assets', assets]
    if strace: args = ['strace', '-f', '-qq'] + strace + args
    p = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=dict(os.environ, DISPLAY=''))
    return p.returncode, p.stdout.decode(errors='replace')

def rows(data, sql):
    db = sqlite3.connect(os.path.join(data, 'save.db'))
    out = db.execute(sql).fetchall()
    db.close()
    return out

def fresh(name, sql=''):
    base = os.path.join(WORK, 'base')
    if not os.path.exists(base):
        zorvi(base, 700)
        db = sqlite3.connect(os.path.join(base, 'save.db')); db.executescript(HINTS_OFF); db.close()
        # The bomb hint was shown too.
        open(os.path.join(base, 'settings.plist'), 'w').write(
            '<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>isuseBomb</key><true/>'
            '</dict></plist>')
    path = os.path.join(WORK, name)
    shutil.rmtree(path, ignore_errors=True)
    shutil.copytree(base, path)
    if sql:
        db = sqlite3.connect(os.path.join(path, 'save.db')); db.executescript(sql); db.close()
    return path

def writes(data, script, frames):
    trace = data + '.strace'
    zorvi(data, frames, script, strace=['-y', '-e', 'trace=pwrite64', '-o', trace])
    return sum(1 for line in open(trace) if 'pwrite64(' in line and 'save.db' in line)

def killed(name, setup, script, frames, state, allowed, first=9):
    """Kills the run at every write from the `first`th on; each time save.db must hold one of the `allowed`
    states: the one before the step, the one after it (and, where a step is made of several, each whole one)."""
    probe = fresh(name, setup)
    total = writes(probe, script, frames)
    seen = {}
    for n in range(first, total + 1):
        data = fresh(name, setup)
        code, _ = zorvi(data, frames, script, strace=['-o', '/dev/null', '-e', 'trace=pwrite64',
                                                      '-e', 'inject=pwrite64:signal=KILL:when=%d' % n])
        got = state(data)
        seen.setdefault(got, []).append(n)
        ok = got in allowed
        print('  killed at write %2d of %d (exit %d): %s %s' % (n, total, code, got, 'ok' if ok else 'MIXED'))
    bad = [s for s in seen if s not in allowed]
    print('%s: %d kills, %s' % (name, total - first + 1, 'every one before or after' if not bad else 'MIXED: %s' % bad))
    return not bad

# --- candies from the frame ---------------------------------------------------------------------------------
def blobs(shot, kind, min_points=40, step=4):
    w, h, bpp, rows_ = load(shot)
    cells = {}
    for y in range(90, h - 90, step):
        r = rows_[y]
        for x in range(0, w, step):
            k = kind(r[x*bpp], r[x*bpp+1], r[x*bpp+2])
            if k: cells[(x, y)] = k
    seen, out = set(), []
    for start, k in cells.items():
        if start in seen: continue
        stack, pts = [start], []; seen.add(start)
        while stack:
            p = stack.pop(); pts.append(p)
            for dx, dy in ((step, 0), (-step, 0), (0, step), (0, -step)):
                q = (p[0] + dx, p[1] + dy)
                if q in cells and q not in seen and cells[q] == k: seen.add(q); stack.append(q)
        if len(pts) >= min_points:
            cx = sum(p[0] for p in pts) / len(pts); cy = sum(p[1] for p in pts) / len(pts)
            out.append((k, int(cx * 2), int((h - cy) * 2), len(pts)))  # design coordinates, origin bottom-left
    return out

def frozen(r, g, b):
    # The shock's frozen looks of the first stage's two colours.
    if b > 200 and r > 140 and g < r - 12 and g < 195: return 'purple'
    if b > 235 and g > 200 and r < 200 and g > r + 25: return 'blue'
    return None

def letter_glyph(r, g, b):
    return 'letter' if r == 255 and g == 255 and b == 255 else None

def on_segment(a, b, o, margin=70):
    (ax, ay), (bx, by), (ox, oy) = a, b, o
    length = ((bx - ax) ** 2 + (by - ay) ** 2) ** 0.5
    if length == 0: return False
    along = ((ox - ax) * (bx - ax) + (oy - ay) * (by - ay)) / length
    if along < -margin or along > length + margin: return False
    return abs((bx - ax) * (ay - oy) - (ax - ox) * (by - ay)) / length < margin

def long_chain(candies, colour, least=10):
    """A path over candies of one colour whose every segment passes no other candy (depth-first, longest)."""
    mine = [(x, y) for k, x, y, _ in candies if k == colour]
    others = [(x, y) for k, x, y, _ in candies]
    best = []
    def free(a, b): return all(o in (a, b) or not on_segment(a, b, o) for o in others)
    def walk(path):
        nonlocal best
        if len(path) > len(best): best = list(path)
        if len(best) >= 14: return
        for c in sorted(mine, key=lambda c: (c[0] - path[-1][0]) ** 2 + (c[1] - path[-1][1]) ** 2):
            if c not in path and free(path[-1], c) and (c[0] - path[-1][0]) ** 2 + (c[1] - path[-1][1]) ** 2 < 500 ** 2:
                walk(path + [c])
    for start in mine: walk([start])
    return best if len(best) >= least else None

def drag(path, frame):
    """The finger from candy to candy. A candy joins only when the finger comes within a few units of its centre,
    and a frozen candy's colour patch sits a little below its ice: each is approached, then circled closely."""
    path = [(x, y + 14) for x, y in path]
    lines = ['%d down %d %d' % (frame, path[0][0], path[0][1])]; frame += 1
    for (ax, ay), (bx, by) in zip(path, path[1:]):
        for i in range(1, 5):
            lines.append('%d move %d %d' % (frame, ax + (bx - ax) * i // 4, ay + (by - ay) * i // 4)); frame += 1
        for dx, dy in ((-10, 0), (10, 0), (0, -10), (0, 10), (0, 0)):
            lines.append('%d move %d %d' % (frame, bx + dx, by + dy)); frame += 1
    lines.append('%d up %d %d' % (frame, path[-1][0], path[-1][1]))
    return '\n'.join(lines) + '\n', frame + 1

def letter_script(setup):
    """Shock freezes the first board; a chain of ten or more makes the next candy a letter; a bomb catches it."""
    script = PLAY + '740 down 1480 92\n742 up 1480 92\n'  # the shock button
    data = fresh('probe', setup)
    zorvi(data, 770, script, shot=data + '.png')
    chain = long_chain(blobs(data + '.png', frozen), 'purple')
    moves, end = drag(chain, 780)
    script += moves
    # The shock ends; the next candy to come is the letter.
    zorvi(data, 1100, script, shot=data + '.png')
    # The letter's glyph: the largest patch of pure white.
    _, x, y, _ = max(blobs(data + '.png', letter_glyph, min_points=20, step=2), key=lambda b: b[3])
    # A double tap on it drops a bomb there (5 gold), which catches it.
    script += '1101 down %d %d\n1102 up %d %d\n1104 down %d %d\n1105 up %d %d\n' % (x, y, x, y, x, y, x, y)
    return script, len(chain)

def letter_state(data):
    return rows(data, 'SELECT k, i, r, s, p FROM kirsip')[0] + rows(data, 'SELECT gold FROM user')[0]

# --- the scenarios -----------------------------------------------------------------------------------------
def scenario_letter():
    """a caught letter and its gold are one change at the catch; a bomb is its own."""
    script, chain = letter_script('')
    data = fresh('letter')
    zorvi(data, 1106, script)
    print('letter: chain of %d, then at the catch (before any coin lands): kirsip, gold =' % chain, letter_state(data))
    # The letter with its gold, then the bomb's 5 gold: two changes, each whole.
    return killed('letter', '', script, 1106, letter_state,
                  [(0, 0, 0, 0, 0, 500), (1, 0, 0, 0, 0, 501), (1, 0, 0, 0, 0, 496)])

def scenario_word():
    """the letter that completes the word pays its 10 gold with it."""
    setup = 'UPDATE kirsip SET k=0, i=2, r=1, s=1, p=1;'
    script, _ = letter_script(setup)
    data = fresh('word', setup)
    zorvi(data, 1106, script)
    print('word: at the catch: kirsip, gold =', letter_state(data))
    return killed('word', setup, script, 1106, letter_state,
                  [(0, 2, 1, 1, 1, 500), (0, 0, 0, 0, 0, 510), (0, 0, 0, 0, 0, 505)])

GAME = 'SELECT stage, score, time, useTimeItem, useRage FROM user_game'

def game_state(data): return rows(data, GAME)[0]

def scenario_try_again():
    """Try again on stage 3 after the +20 s and magic: checkpoint, 61 s, both flags, one change."""
    setup = ("UPDATE user_game SET stage=3, score=200, time=3, useTimeItem=1, useRage=1; "
             "INSERT INTO user_game_log (user_game_id, stage, score, time) SELECT id, 3, 150, 0 FROM user_game;")
    script = PLAY + '1050 down 1300 426\n1052 up 1300 426\n'  # the failed dialog's Try again
    # The run then ends, and leaving stores the clock's first tick (60 s): a change of its own.
    return killed('try_again', setup, script, 1054, game_state,
                  [(3, 200, 3, 1, 1), (3, 150, 61, 0, 0), (3, 150, 60, 0, 0)])

def scenario_replay():
    """a replay of stage 2 after it was won: set back and its checkpoint restored, one change."""
    setup = ("UPDATE user_game SET stage=2, score=290, time=2; "
             "INSERT INTO user_game_log (user_game_id, stage, score, time) SELECT id, 2, 100, 0 FROM user_game;")
    script = PLAY + '1000 down 998 426\n1002 up 998 426\n'  # the stage-cleared dialog's Replay
    # The won stage is stored (one change) before the dialog: the kills start after it.
    data = fresh('replay_probe', setup)
    start = writes(data, PLAY, 990)
    return killed('replay', setup, script, 1010, game_state, [(3, 290, 61, 0, 0), (2, 100, 61, 0, 0)], start + 1)

def scenario_leave():
    """leaving for the main menu stores the clock and the score as one change."""
    script, _ = letter_script('')
    script += '1200 down 90 1158\n1202 up 90 1158\n1260 down 1300 636\n1262 up 1300 636\n'  # pause, Main menu
    data = fresh('leave')
    zorvi(data, 1270, script)
    after = game_state(data)
    print('leave: stored on leaving:', after)
    # Killed anywhere from the letter on: the stage is untouched until it is left, then left whole.
    return killed('leave', '', script, 1270, game_state, [(1, 0, 61, 0, 0), after])

def scenario_background():
    """going to the background stores the stage; a kill in the background keeps it."""
    script, _ = letter_script('')
    script += '1200 background\n'
    data = fresh('background')
    p = subprocess.Popen([ZORVI, '--headless', '--fixed-step', '--frames', '100000', '--data-dir', data, '--input',
                          write_script(data, script)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    stored = None
    for _ in range(300):
        time.sleep(0.2)
        try: stored = game_state(data)
        except sqlite3.Error: continue
        if stored[1] > 0: break
    p.send_signal(signal.SIGKILL); p.wait()
    print('background: killed in the background, save.db holds', game_state(data), 'and', letter_state(data))
    return game_state(data)[1] > 0

def write_script(data, script):
    open(data + '.txt', 'w').write(script)
    return data + '.txt'

def scenario_load():
    """a loaded save starts its stage without the replaced game's +20 s."""
    setup = ("UPDATE user_game SET stage=5, score=900, time=0, useTimeItem=1, useRage=1; "
             "INSERT INTO game_save (uid, stage, score, date) VALUES (1, 2, 150, '2027-01-01 11:00:00');")
    script = '700 down 1300 274\n702 up 1300 274\n770 down 1310 862\n772 up 1310 862\n'  # Load game, the row
    data = fresh('load', setup)
    zorvi(data, 900, script)
    got = game_state(data)
    print('load: after loading the save (stage 2, 150):', got)
    # Played to its end short of the target, the loaded stage makes the +20 s offer.
    data = fresh('load_offer', setup)
    zorvi(data, 4560, script, shot=data + '.png')
    print('load: the screenshot at the loaded stage\'s end, with its offer:', data + '.png')
    return got[:2] == (2, 150) and got[3:] == (0, 0)

def scenario_refused_table():
    """one CREATE text SQLite refuses costs that table; the rest is made and used."""
    assets = os.path.join(WORK, 'assets-refused')
    shutil.rmtree(assets, ignore_errors=True)
    shutil.copytree(os.path.join(os.path.dirname(ZORVI), 'assets'), assets)
    xml = open(os.path.join(assets, 'sql.xml')).read()
    at = xml.index('CREATE TABLE `kirsip` (')
    comma = xml.index(',', at)
    open(os.path.join(assets, 'sql.xml'), 'w').write(xml[:comma] + ',' + xml[comma:])
    data = os.path.join(WORK, 'refused'); shutil.rmtree(data, ignore_errors=True)
    code, log = zorvi(data, 700, assets=assets)
    lines = [l for l in log.splitlines() if 'kirsip' in l]
    tables = [r[0] for r in rows(data, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE "
                                       "'sqlite_%' ORDER BY name")]
    print('refused table: exit %d, lines naming it: %s; tables: %s; gold %s' %
          (code, lines, tables, rows(data, 'SELECT gold FROM user')))
    return code == 0 and 'kirsip' not in tables and len(tables) == 9

def scenario_two_games():
    """a second game on a data folder another one plays on stops with one line and exit 1."""
    data = fresh('two')
    first = subprocess.Popen([ZORVI, '--headless', '--fixed-step', '--frames', '100000', '--data-dir', data],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    for line in first.stdout:
        if b'zorvi_app_init' in line: break
    code, log = zorvi(data, 10)
    first.send_signal(signal.SIGKILL); first.wait()
    again, _ = zorvi(data, 10)
    print('two games: the second exits %d: %s; after a kill of the first, a new one exits %d' %
          (code, log.strip().splitlines()[-1], again))
    return code == 1 and again == 0

def scenario_reader():
    """another program holds a read transaction during a stage clear: the clear is stored at once."""
    setup = "UPDATE user_game SET stage=1, score=100, time=2;"
    data = fresh('reader', setup)
    reader = subprocess.Popen(['sqlite3', os.path.join(data, 'save.db')], stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    reader.stdin.write(b'BEGIN; SELECT stage FROM user_game;\n'); reader.stdin.flush()
    print('reader: holds a read transaction, sees stage', reader.stdout.readline().decode().strip())
    code, log = zorvi(data, 1000, PLAY)
    held = reader.poll() is None
    reader.stdin.write(b'SELECT stage FROM user_game;\nCOMMIT;\n'); reader.stdin.close()
    seen = reader.stdout.read().decode().split()
    failed = [l for l in log.splitlines() if 'failed' in l or 'rolled back' in l or 'locked' in l]
    print('reader: still reading: %s, it saw stage %s to the end; save.db now %s; failure lines: %s' %
          (held, seen, game_state(data), failed))
    return held and game_state(data)[0] == 2 and not failed

def scenario_salvage():
    """a damaged page costs what lay on it; the rest is carried into the fresh file."""
    data = fresh('salvage', "UPDATE user SET gold=640; UPDATE user_game SET stage=4; "
                            "INSERT INTO game_save (uid, stage, score, date) VALUES (1, 3, 700, '2027-01-01 11:00:00');")
    page = rows(data, 'PRAGMA page_size')[0][0]
    root = rows(data, "SELECT rootpage FROM sqlite_master WHERE name='user_game'")[0][0]
    path = os.path.join(data, 'save.db')
    kept = None
    for n in range(5):
        with open(path, 'r+b') as f:
            f.seek((root - 1) * page); f.write(b'\x5a' * 16)
        code, log = zorvi(data, 700 + n)
        if n == 0:
            print('salvage:', [l for l in log.splitlines() if 'damaged' in l or 'could not be read' in l])
            kept = rows(data, 'SELECT gold FROM user') + rows(data, 'SELECT stage, score FROM game_save')
            print('salvage: gold, saves, stage now', kept, game_state(data))
    copies = sorted(f for f in os.listdir(data) if f.startswith('save.db.damaged-'))
    print('salvage: after five damaged starts the folder keeps', copies)
    return len(copies) == 3 and kept == [(640,), (3, 700)]

def scenario_salvage_killed():
    """a game killed at any write while it salvages a damaged file loses nothing: the next start finds it."""
    setup = ("UPDATE user SET gold=640; INSERT INTO game_save (uid, stage, score, date) "
             "VALUES (1, 3, 700, '2027-01-01 11:00:00');")
    def damaged(name):
        data = fresh(name, setup)
        page = rows(data, 'PRAGMA page_size')[0][0]
        root = rows(data, "SELECT rootpage FROM sqlite_master WHERE name='user_game'")[0][0]
        with open(os.path.join(data, 'save.db'), 'r+b') as f:
            f.seek((root - 1) * page); f.write(b'\x5a' * 16)
        return data
    probe = damaged('salvage_probe')
    total = writes(probe, '', 700)
    bad = 0
    for n in range(1, total + 1):
        data = damaged('salvage_killed')
        code, _ = zorvi(data, 700, strace=['-o', '/dev/null', '-e', 'trace=pwrite64',
                                          '-e', 'inject=pwrite64:signal=KILL:when=%d' % n])
        zorvi(data, 700)
        got = rows(data, 'SELECT gold FROM user') + rows(data, 'SELECT stage, score FROM game_save')
        ok = got == [(640,), (3, 700)]
        bad += not ok
        print('  killed at write %2d of %d (exit %d), then started again: %s %s' % (n, total, code, got,
                                                                               'ok' if ok else 'LOST'))
    print('salvage_killed: %d kills, %s' % (total, 'nothing lost' if not bad else '%d lost' % bad))
    return bad == 0

SCENARIOS = [scenario_letter, scenario_word, scenario_try_again, scenario_replay, scenario_leave,
             scenario_background, scenario_load, scenario_refused_table, scenario_two_games, scenario_reader,
             scenario_salvage, scenario_salvage_killed]

os.makedirs(WORK, exist_ok=True)
results = []
for s in SCENARIOS:
    name = s.__name__[len('scenario_'):]
    if ONLY and name not in ONLY: continue
    print('==', name, '-', s.__doc__)
    results.append((name, s()))
print('\n'.join('%-14s %s' % (n, 'held' if ok else 'FAILED') for n, ok in results))
sys.exit(0 if all(ok for _, ok in results) else 1)
