#!/usr/bin/env python3
"""By hand: the orders in which things hold a stage's board, played through the built zorvi.

Each order is a short input script (headless, fixed step) from a player past the tutorial with every hint seen
(the data folder play.sh prepares, made here when missing), a few SQL lines that prepare the stage, and what
save.db must hold when the run ends. Seconds are checked against the frames the board ran: it runs from the end of
the 0.3 s fade (about frame 720 after Play at 702) whenever nothing holds it, and a stored clock reads the stage's
seconds less the seconds run, to one second. The screenshot of each run's last frame is left beside its folder.

    orders.py [ZORVI] [WORK_DIR] [ORDER...]
"""
import concurrent.futures
import os
import shutil
import sqlite3
import subprocess
import sys

ZORVI = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else 'build/bin/zorvi')
WORK = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else '/tmp/zorvi-orders')
ONLY = sys.argv[3:]

PLAY = '700 down 1300 656\n702 up 1300 656\n'  # the menu's Play or Continue
START = 720  # the fade into the stage is over


def tap(frame, x, y):
    return '%d down %d %d\n%d up %d %d\n' % (frame - 2, x, y, frame, x, y)


PAUSE = (90, 1158)           # the stage's pause button
CONTINUE = (1300, 796)       # the pause menu's Continue ...
MAIN_MENU = (1300, 636)      # ... and Main menu
NO, YES = (1096, 568), (1504, 568)  # the quit confirmation
TWENTY, GIVE_UP = (1550, 446), (1050, 446)  # "Time's up!"
TRY_AGAIN = (1300, 426)      # "Stage failed"
REPLAY, NEXT = (998, 426), (1600, 426)  # "Stage clear!"


def leave(frame):
    """Pause at `frame`, Main menu a second later: the stage stores its clock and score."""
    return tap(frame, *PAUSE) + tap(frame + 60, *MAIN_MENU)


def seconds(stage_seconds, *spans):
    """The clock a stage of `stage_seconds` reads after the board ran the frame spans [a, b)."""
    return stage_seconds - sum(b - a for a, b in spans) / 60.0


# name: (what it shows, SQL, script, frames, stage expected, seconds expected or None, 20 s taken expected)
ORDERS = {
    'fade_back_then_back_no': ("the back key in the fade into the stage goes nowhere, as touches do; the back "
                               "key in the stage asks, and its confirmation holds the board until No", '',
                               PLAY + '708 back\n1200 back\n' + tap(1260, *NO) + leave(1300), 1400,
                               1, seconds(61, (START, 1200), (1260, 1300)), 0),
    'fade_pause_tap': ("the pause button tapped in the fade: touches wait for the stage, so the board runs",
                       '', PLAY + tap(712, *PAUSE) + leave(1300), 1400, 1, seconds(61, (START, 1300)), 0),
    'fade_background_short': ("half a second in the background in the fade: the pause menu holds it until "
                              "Continue", '', PLAY + '710 background\n740 foreground\n' + tap(1100, *CONTINUE) +
                              leave(1300), 1400, 1, seconds(61, (1100, 1300)), 0),
    'twenty_back_yes': ("+20 s, then during its flight the back key and Yes: the app ends with the 20 s stored",
                        'UPDATE user_game SET time=3', PLAY + tap(932, *TWENTY) + '990 back\n' + tap(1032, *YES),
                        1200, 1, 20, 1),
    'twenty_closed': ("+20 s, and the window closed during its flight: 20 s stored",
                      'UPDATE user_game SET time=3', PLAY + tap(932, *TWENTY), 1000, 1, 20, 1),
    'twenty_background_same_frame': ("the finger on +20 s when the app goes to the background: the trip lifts it "
                                     "as cancelled, the offer waits; back, +20 s: 20 s played on from its landing",
                                     'UPDATE user_game SET time=3', PLAY + '930 down 1550 446\n932 background\n'
                                     '932 up 1550 446\n1000 foreground\n' + tap(1060, *TWENTY) + leave(1700),
                                     1800, 1, seconds(20, (1270, 1700)), 1),
    'twenty_background_kill': ("+20 s, the background during its flight, then a kill there: 20 s stored",
                               'UPDATE user_game SET time=3', PLAY + tap(932, *TWENTY) + '990 background\n',
                               'kill', 1, 20, 1),
    'won_background_kill': ("a won stage's clock ends, the app goes to the background in the stage-end delay and "
                            "is killed there: the next stage with 61 s", 'UPDATE user_game SET time=3, score=100',
                            PLAY + '845 background\n', 'kill', 2, 61, 0),
    'won_background_long_then_next': ("the same, 75 s in the background, back, Continue, then Next: stage 2 "
                                      "runs and counts", 'UPDATE user_game SET time=3, score=100',
                                      PLAY + '845 background\n5345 foreground\n' + tap(5400, *CONTINUE) +
                                      tap(5700, *NEXT) + leave(6000), 6100, 2, seconds(61, (5700, 6000)), 0),
    'won_back_yes_in_delay': ("a won stage's clock ends, the back key and Yes in the stage-end delay: won stays "
                              "won", 'UPDATE user_game SET time=3, score=100', PLAY + '845 back\n' + tap(900, *YES),
                              1000, 2, 61, 0),
    'won_back_on_result': ("the back key on \"Stage clear!\", then Next: stage 2 runs",
                           'UPDATE user_game SET time=3, score=100', PLAY + '1100 back\n' + tap(1200, *NEXT) +
                           leave(1500), 1600, 2, None, 0),
    'lost_offer_back_then_try_again': ("the back key on \"Time's up!\" gives up; Try again: the stage again with "
                                       "61 s", 'UPDATE user_game SET time=3', PLAY + '960 back\n' +
                                       tap(1060, *TRY_AGAIN) + leave(1500), 1600, 1, seconds(61, (1060, 1500)), 0),
    'lost_offer_background_then_twenty': ("\"Time's up!\" up, 75 s in the background, back, +20 s: 20 s played "
                                          "on", 'UPDATE user_game SET time=3', PLAY + '960 background\n5460 '
                                          'foreground\n' + tap(5520, *TWENTY) + leave(6100), 6200, 1, None, 1),
    'pause_at_clock_end': ("the pause menu tapped in the frames around the clock's end of a won stage: Continue, "
                           "the result comes, Next: stage 2", 'UPDATE user_game SET time=3, score=100',
                           None, 1500, 2, None, 0),
    'item_dialog_at_clock_end': ("the bomb's item dialog tapped in the frames around the clock's end of a won "
                                 "stage: its close, the result comes, Next: stage 2",
                                 'UPDATE user_game SET time=3, score=100; UPDATE user_setting SET SHOWBOMB=1',
                                 None, 1500, 2, None, 0),
    'pause_at_clock_end_lost': ("the pause menu tapped in the frames around the clock's end of a lost stage: "
                                "Continue, \"Time's up!\" comes, +20 s: 20 s played on",
                                'UPDATE user_game SET time=3', None, None, 1, None, 1),
    'double_background': ("two trips to the background without a return between: one pause menu, one Continue",
                          '', PLAY + '900 background\n950 background\n1000 foreground\n' + tap(1060, *CONTINUE) +
                          leave(1300), 1400, 1, seconds(61, (START, 900), (1060, 1300)), 0),
    'foreground_without_background': ("a return with no trip before it changes nothing", '',
                                      PLAY + '900 foreground\n' + leave(1300), 1400, 1, seconds(61, (START, 1300)),
                                      0),
    'next_then_background': ("Next on \"Stage clear!\" and the background two frames later: stage 2 waits in "
                             "the pause menu", 'UPDATE user_game SET time=3, score=100',
                             PLAY + tap(1062, *NEXT) + '1064 background\n1200 foreground\n' +
                             tap(1260, *CONTINUE) + leave(1500), 1600, 2, seconds(61, (1062, 1064), (1260, 1500)),
                             0),
    'try_again_then_background': ("Try again, the next frame a trip to the background: the stage starts "
                                        "again, held in the pause menu", 'UPDATE user_game SET time=3',
                                        PLAY + tap(962, *GIVE_UP) + tap(1100, *TRY_AGAIN) + '1101 background\n1200 foreground\n' + tap(1260, *CONTINUE) +
                                        leave(1500), 1600, 1, seconds(61, (1100, 1101), (1260, 1500)), 0),
    'replay_then_back_no': ("Replay on \"Stage clear!\" (a back key while it slides away goes nowhere), the back "
                            "key once it has gone, No: stage 1 again, its clock held under the confirmation",
                            'UPDATE user_game SET time=3, score=100',
                            PLAY + tap(1100, *REPLAY) + '1102 back\n1140 back\n' + tap(1300, *NO) + leave(1500),
                            1600, 1, seconds(61, (1100, 1140), (1300, 1500)), 0),
    'quit_then_background': ("the quit confirmation up, a trip to the background: back, the game waits in the "
                             "confirmation (no pause menu under it), whose No lets the board run", '',
                             PLAY + '900 back\n960 background\n1000 foreground\n' + tap(1060, *NO) +
                             leave(1400), 1500, 1, seconds(61, (START, 900), (1060, 1400)), 0),
    'pause_then_back': ("the pause menu, then the back key: it closes and the board runs", '',
                        PLAY + tap(900, *PAUSE) + '1100 back\n' + leave(1400), 1500, 1,
                        seconds(61, (START, 900), (1100, 1400)), 0),
    'fail_close_then_background': ("\"Stage failed\" closed by its cross (to the main menu), a trip to the "
                                   "background at once: the stage is stored from its start",
                                   'UPDATE user_game SET time=3, score=40', PLAY + tap(962, *GIVE_UP) +
                                   tap(1100, 1718, 926) + '1102 background\n1160 foreground\n', 1250, 1, 61, 0),
    'bonus_wait_under_pause': ("a bomb crosses the hundred (+3 s), the pause menu during its 1.5 s wait, "
                               "Continue: the +3 s land after the pause, in this stage",
                               'UPDATE user_game SET time=30, score=99', PLAY + tap(826, 1580, 666) +
                               tap(830, 1580, 666) + tap(845, *PAUSE) + tap(1000, *CONTINUE) + leave(1300), 1400,
                               1, seconds(33, (START, 845), (1000, 1300)), 0),
    'hint_due_under_pause': ("the bomb hint, due 10 s into the stage, with the pause menu up at 8 s: it shows 2 s "
                             "of play after Continue and holds the board (a tap beside its button does nothing; "
                             "the pause button neither) to the run's end", '-plist',
                             PLAY + tap(1200, *PAUSE) + tap(1500, *CONTINUE) + tap(1700, 1300, 621) + leave(2000),
                             2100, 1, seconds(61, (START, 1200), (1500, 1620)), 0),
}

BOMB, ITEM_CLOSE = (1120, 102), (1814, 1100)  # the bomb button; its item dialog's cross


def won_scan(opener, closer):
    # Its dialog taken down a second later, the result comes, Next, and the player leaves 200 frames on.
    def script(f):
        nxt = f + 60 + 260
        return (PLAY + tap(f, *opener) + tap(f + 60, *closer) + tap(nxt, *NEXT) + leave(nxt + 200), nxt + 300, 2,
                seconds(61, (nxt, nxt + 200)), 0)
    return script


def lost_scan(f):
    # Continue a second later, "Time's up!" comes, +20 s; the picture lands about 210 frames later.
    twenty = f + 60 + 200
    return (PLAY + tap(f, *PAUSE) + tap(f + 60, *CONTINUE) + tap(twenty, *TWENTY) + leave(twenty + 400),
            twenty + 500, 1, seconds(20, (twenty + 210, twenty + 400)), 1)


SCANS = {'pause_at_clock_end': won_scan(PAUSE, CONTINUE), 'item_dialog_at_clock_end': won_scan(BOMB, ITEM_CLOSE),
         'pause_at_clock_end_lost': lost_scan}

# The scripts beside this file, one a numbered item: (SQL, frames, stage, seconds, 20 s taken).
FIRST_PLAY = 'UPDATE user_setting SET first=1, guide=1'
SAVE_3 = "INSERT INTO game_save (uid, stage, score, date) VALUES (1, 3, 150, '2027-01-01 11:00:00')"
ITEMS = {
    '01_background_in_fade_play': ('', 5300, 1, 61, 0),
    '01_background_in_fade_continue': ('UPDATE user_game SET stage=2, time=40', 5300, 2, 40, 0),
    '01_background_in_fade_load': (SAVE_3, 5350, 3, 61, 0),
    '01_background_with_play': ('', 5300, 1, 61, 0),
    '01_background_in_fade_skip': (FIRST_PLAY, 5400, 1, 61, 0),
    '02_twenty_main_menu': ('UPDATE user_game SET time=3', 1100, 1, 20, 1),
    '02_twenty_pause_continue': ('UPDATE user_game SET time=3', 1400, 1, 17, 1),
    '02_twenty_back_no': ('UPDATE user_game SET time=3', 1400, 1, 17, 1),
    '02_twenty_background_continue': ('UPDATE user_game SET time=3', 1400, 1, 19, 1),
    '03_quit_no_then_next': ('UPDATE user_game SET time=3, score=100', 1430, 2, 55, 0),
    '03_quit_before_end_then_next': ('UPDATE user_game SET time=3, score=100', 1530, 2, 55, 0),
    '04_bonus_then_stage_clear': ('UPDATE user_game SET time=3, score=99', 1100, 2, 61, 0),
    '04_bonus_then_time_up': ('UPDATE user_game SET stage=3, time=3, score=198', 1100, 3, 0, 0),
    '04_hundred_hint_then_next': ('UPDATE user_game SET time=3, score=99; UPDATE user_setting SET firstthress=1',
                                  1400, 2, 55, 0),
    '05_leave_in_stage_end_delay': ('UPDATE user_game SET time=3, score=100', 1000, 2, 61, 0),
    '05_continue_in_stage_end_delay': ('UPDATE user_game SET time=3, score=100', 1100, 2, 61, 0),
    '11_clock_past_full': ('UPDATE user_game SET time=64', 730, 1, 64, 0),
}


def base():
    path = os.path.join(WORK, 'base')
    if os.path.exists(os.path.join(path, 'save.db')):
        return path
    subprocess.run([ZORVI, '--headless', '--fixed-step', '--frames', '700', '--data-dir', path],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=dict(os.environ, DISPLAY=''))
    db = sqlite3.connect(os.path.join(path, 'save.db'))
    db.executescript("UPDATE user_setting SET first=0, guide=5, firstlevel=0, firstthress=0, firstfail=0, "
                     "firstletter=0, firstfullletter=0, firstshing=0, firsttimeitem=0, SHOWBOMB=0, SHOWSHOCK=0, "
                     "SHOWRAGE=0, firstbomb=0; UPDATE user SET gold=500;")
    db.close()
    open(os.path.join(path, 'settings.plist'), 'w').write(
        '<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>isuseBomb</key><true/>'
        '</dict></plist>')
    return path


def stored(data):
    db = sqlite3.connect(os.path.join(data, 'save.db'))
    row = db.execute('SELECT stage, score, time, useTimeItem FROM user_game').fetchone()
    db.close()
    return row


def play(name, sql, script, frames, expect=None):
    data = os.path.join(WORK, name)
    shutil.rmtree(data, ignore_errors=True)
    shutil.copytree(base(), data)
    if sql == '-plist':
        os.remove(os.path.join(data, 'settings.plist'))
    elif sql:
        db = sqlite3.connect(os.path.join(data, 'save.db')); db.executescript(sql); db.close()
    open(data + '.txt', 'w').write(script)
    args = [ZORVI, '--headless', '--fixed-step', '--data-dir', data, '--input', data + '.txt']
    env = dict(os.environ, DISPLAY='')
    log = open(data + '.log', 'w')
    if frames == 'kill':
        # Killed once the script is over and the stage sits in the background.
        p = subprocess.Popen(args + ['--frames', '100000'], stdout=log, stderr=subprocess.STDOUT, env=env)
        last = max(int(line.split()[0]) for line in script.splitlines() if line.strip())
        # No frame counter leaves the process: wait (at least 40 frames a second) until the stage stored what it
        # must, or for long enough that it would have.
        import time
        deadline = time.time() + 15 + last / 40.0
        while time.time() < deadline:
            time.sleep(0.5)
            try:
                if stored(data)[0] == expect[0] and stored(data)[2] == expect[1]: break
            except sqlite3.Error:
                pass
        p.kill(); p.wait()
        code = -9
    else:
        code = subprocess.run(args + ['--frames', str(frames), '--screenshot', data + '.png'], stdout=log,
                              stderr=subprocess.STDOUT, env=env).returncode
    return code, stored(data)


def check(name):
    if name in ITEMS:
        sql, frames, stage, secs, twenty = ITEMS[name]
        script = open(os.path.join(os.path.dirname(os.path.abspath(__file__)), name + '.txt')).read()
        doc = script.splitlines()[0].lstrip('# ')
    else:
        doc, sql, script, frames, stage, secs, twenty = ORDERS[name]
    results = []
    if name in SCANS:
        # The tap in each frame around the clock's end (about frame 841).
        for f in range(836, 847):
            s, end, stage, secs, twenty = SCANS[name](f)
            code, row = play('%s_%d' % (name, f), sql, s, end)
            ok = row[0] == stage and row[3] == twenty and abs(row[2] - secs) <= 1.05
            results.append((ok, '  tap at %d: exit %d, stored %s; expected stage %d, about %.1f s' %
                            (f, code, row, stage, secs)))
    else:
        code, row = play(name, sql, script, frames, (stage, secs))
        ok = row[0] == stage and row[3] == twenty and (secs is None or abs(row[2] - secs) <= 1.05)
        results.append((ok, '  exit %d, stored (stage, score, time, 20 s) %s; expected stage %d, %s s' %
                        (code, row, stage, 'about %.1f' % secs if secs is not None else 'any')))
    return name, doc, results


if __name__ == '__main__':
    os.makedirs(WORK, exist_ok=True)
    base()
    names = [n for n in list(ORDERS) + list(ITEMS) if not ONLY or n in ONLY]
    bad = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        for name, doc, results in pool.map(check, names):
            good = all(ok for ok, _ in results)
            bad += not good
            print('%s %s: %s' % ('held  ' if good else 'FAILED', name, doc))
            for ok, line in results:
                print(line)
    sys.exit(1 if bad else 0)
