#!/usr/bin/env python3
"""Synthesises the game's sound effects (WAV) and its two music loops (MP3) with sox and lame.

    soundgen.py --list          the file names this script makes, one a line
    soundgen.py NAME OUTPUT     makes one of them

Every note is a sox tone with an envelope, cut to exactly its slot in samples, so voices stay in step.
A loop is rendered twice in a row and its second pass kept: the reverb tail of the end then flows into
the start, and the loop point is seamless.
"""
import os
import shutil
import subprocess
import sys
import tempfile

RATE = 44100
SOX = shutil.which("sox") or "sox"
LAME = shutil.which("lame") or "lame"

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    """'C4' -> 60, 'F#3' -> 54, 'Bb4' -> 70."""
    step = NOTE_NAMES[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        step, rest = step + 1, rest[1:]
    elif rest.startswith("b"):
        step, rest = step - 1, rest[1:]
    return 12 * (int(rest) + 1) + step


def freq(note):
    return 440.0 * 2 ** ((midi(note) - 69) / 12)


class Studio:
    """Renders notes and voices into a scratch folder, caching every distinct note."""

    def __init__(self, folder):
        self.folder = folder
        self.cache = {}
        self.count = 0

    def sox(self, *args):
        subprocess.run([SOX, "-V1", *[str(a) for a in args]], check=True)

    def scratch(self, stem):
        self.count += 1
        return os.path.join(self.folder, f"{stem}{self.count}.wav")

    def tone(self, samples, effect):
        """One mono sound of exactly `samples` samples from a synth effect chain. A chain that
        synthesises two tones at once gets two channels to make them in and mixes them down itself."""
        key = (samples, tuple(effect))
        if key not in self.cache:
            out = self.scratch("n")
            made = 2 if "remix" in effect else 1
            self.sox("-r", RATE, "-c", made, "-n", "-c", 1, "-b", 16, out, *effect)
            self.cache[key] = out
        return self.cache[key]

    def mix(self, parts, out=None):
        """Mixes (file, volume) pairs into one file."""
        out = out or self.scratch("m")
        if len(parts) == 1:
            self.sox("-v", parts[0][1], parts[0][0], out)
            return out
        args = ["-m"]
        for path, volume in parts:
            args += ["-v", volume, path]
        self.sox(*args, out)
        return out

    def join(self, files, out=None):
        out = out or self.scratch("j")
        self.sox(*files, out)
        return out


# Instruments: each maps (note, slot in samples) to a sox effect chain of exactly that length.

def sound_then_silence(slot, natural, chain):
    """Plays `chain` for at most `natural` samples, then silence up to the slot."""
    n = min(slot, natural)
    return [*chain(n), "pad", "0", f"{slot - n}s"]


def pluck(note, slot, decay=1.2):
    return sound_then_silence(slot, int(decay * RATE), lambda n: [
        "synth", f"{n}s", "pluck", f"{freq(note):.3f}", "lowpass", "4500", "fade", "l", "90s", f"{n}s",
        f"{n - 90}s"])


def bell(note, slot, decay=0.9):
    """A music-box tone: a sine and its twelfth, dying away."""
    return sound_then_silence(slot, int(decay * RATE), lambda n: [
        "synth", f"{n}s", "sine", f"{freq(note):.3f}", "sine", f"{3 * freq(note):.3f}", "remix", "1v0.8,2v0.12",
        "fade", "l", "220s", f"{n}s", f"{n - 220}s"])


def pad(note, slot, attack=0.35):
    a = min(int(attack * RATE), slot // 3)
    return ["synth", f"{slot}s", "triangle", f"{freq(note):.3f}", "lowpass", "1400",
            "fade", "h", f"{a}s", f"{slot}s", f"{int(slot * 0.45)}s"]


def bass(note, slot):
    return sound_then_silence(slot, int(0.7 * RATE), lambda n: [
        "synth", f"{n}s", "sine", f"{freq(note):.3f}", "triangle", f"{freq(note):.3f}", "remix", "1v0.7,2v0.3",
        "fade", "t", "200s", f"{n}s", f"{int(n * 0.8)}s"])


def kick(_note, slot):
    return sound_then_silence(slot, int(0.22 * RATE), lambda n: [
        "synth", f"{n}s", "sine", "140:42", "fade", "l", "10s", f"{n}s", f"{n - 10}s"])


def hat(_note, slot):
    return sound_then_silence(slot, int(0.045 * RATE), lambda n: [
        "synth", f"{n}s", "whitenoise", "highpass", "7000", "fade", "l", "5s", f"{n}s", f"{n - 5}s"])


def clap(_note, slot):
    return sound_then_silence(slot, int(0.14 * RATE), lambda n: [
        "synth", f"{n}s", "pinknoise", "bandpass", "1800", "1.2q", "fade", "l", "10s", f"{n}s", f"{n - 10}s"])


def voice(studio, instrument, score, beat):
    """A voice from a score: 'C4:1 E4:0.5 -:0.5 C4+E4+G4:4' (note:beats, '-' rests, '+' joins a chord).
    Returns the file and its length in samples."""
    files = []
    total = 0
    for token in score.split():
        name, beats = token.split(":")
        notes = [] if name == "-" else name.split("+")
        slot = round(float(beats) * beat)
        if not notes:
            files.append(studio.tone(slot, ["trim", "0", f"{slot}s"]))
        elif len(notes) == 1:
            files.append(studio.tone(slot, instrument(notes[0], slot)))
        else:
            key = ("chord", slot, instrument.__name__, tuple(notes))
            if key not in studio.cache:
                parts = [(studio.tone(slot, instrument(n, slot)), 1 / len(notes) ** 0.5) for n in notes]
                studio.cache[key] = studio.mix(parts)
            files.append(studio.cache[key])
        total += slot
    return studio.join(files), total


def repeat(text, times):
    return " ".join([text] * times)


# Effects.

def effect(studio, out, layers, tail="reverb 25 50 60"):
    """Mixes mono layers, adds a little room, trims to the sound and normalises to -3 dB."""
    mixed = studio.mix([(v[0] if isinstance(v, tuple) else v, volume) for v, volume in layers])
    studio.sox(mixed, "-c", 2, out, *tail.split(), "reverse", "silence", "1", "0.01", "-70d", "reverse",
               "gain", "-n", "-3")


def clickbutton(studio, out):
    n = int(0.055 * RATE)
    body = studio.tone(n, ["synth", f"{n}s", "sine", "1500:700", "fade", "l", "8s", f"{n}s", f"{n - 8}s"])
    tick = studio.tone(n, ["synth", f"{n}s", "triangle", "3200:2400", "fade", "l", "4s", f"{n}s", f"{n - 4}s",
                           "gain", "-10"])
    effect(studio, out, [(body, 0.8), (tick, 0.4)], tail="gain 0")


def pressfish(studio, out):
    n = int(0.16 * RATE)
    pop = studio.tone(n, ["synth", f"{n}s", "sine", "330:1250", "fade", "l", "100s", f"{n}s", f"{n - 100}s"])
    air = studio.tone(n, ["synth", f"{n}s", "sine", "660:2500", "fade", "l", "100s", f"{int(n * 0.6)}s",
                          f"{int(n * 0.6) - 100}s", "pad", "0", f"{n - int(n * 0.6)}s"])
    effect(studio, out, [(pop, 0.8), (air, 0.25)], tail="reverb 15 50 30")


def fishbomb(studio, out):
    n = int(0.7 * RATE)
    thud = studio.tone(n, ["synth", f"{n}s", "sine", "120:36", "fade", "l", "100s", f"{n}s", f"{n - 100}s"])
    rumble = studio.tone(n, ["synth", f"{n}s", "brownnoise", "lowpass", "400", "fade", "l", "100s",
                             f"{int(n * 0.8)}s", f"{int(n * 0.8) - 100}s", "pad", "0", f"{n - int(n * 0.8)}s"])
    effect(studio, out, [(thud, 0.9), (rumble, 0.5)], tail="reverb 30 60 50")


def gamewin(studio, out):
    beat = int(0.11 * RATE)
    run = voice(studio, bell, "C5:1 E5:1 G5:1 C6:1 E6:1 G6:9", beat)
    under = voice(studio, pluck, "C4:1 E4:1 G4:1 C5:1 -:1 C4+E4+G4+C5:9", beat)
    effect(studio, out, [(run, 0.7), (under, 0.5)], tail="reverb 50 40 80")


def gameover(studio, out):
    beat = int(0.24 * RATE)
    fall = voice(studio, bell, "G4:1 E4:1 C4:1 D4:1.5 B3:3", beat)
    low = voice(studio, pad, "-:2 C3+G3:1.5 G2+D3+G3:4", beat)
    effect(studio, out, [(fall, 0.7), (low, 0.35)], tail="reverb 50 50 70")


# Music loops.

def loop(studio, out, layers, loop_samples, quiet_db):
    """Mixes a loop, renders it twice through the room, keeps the second pass and encodes it."""
    for (_, samples), _ in layers:
        if samples != loop_samples:
            raise ValueError(f"a voice lasts {samples} samples, the loop {loop_samples}")
    once = studio.mix([(path, volume) for (path, _), volume in layers])
    twice = studio.join([once, once])
    wet = studio.scratch("w")
    studio.sox(twice, "-c", 2, wet, "lowpass", "7000", "reverb", "40", "50", "70", "100", "10",
               "trim", f"{loop_samples}s",
               f"{loop_samples}s", "gain", "-n", f"{quiet_db}")
    subprocess.run([LAME, "--quiet", "--noreplaygain", "-b", "128", wet, out], check=True)


def chords_of(progression, beats):
    return " ".join(f"{'+'.join(c)}:{beats}" for c in progression)


TRIADS = {
    "C": ("C4", "E4", "G4"), "Am": ("A3", "C4", "E4"), "F": ("F3", "A3", "C4"), "G": ("G3", "B3", "D4"),
    "Em": ("E3", "G3", "B3"), "Dm": ("D3", "F3", "A3"),
}
ROOTS = {"C": "C", "Am": "A", "F": "F", "G": "G", "Em": "E", "Dm": "D"}


def gateway(studio, out):
    """The calm menu loop: 90 beats a minute, twelve bars, pad, bass, music box."""
    beat = RATE * 60 // 90
    song = ["C", "Am", "F", "G", "C", "Em", "F", "G", "Am", "F", "Dm", "G"]
    pads = chords_of([TRIADS[c] for c in song], 4)
    low = " ".join(f"{ROOTS[c]}2:2 {ROOTS[c]}2:1 {TRIADS[c][2][:-1]}2:1" for c in song)
    arps = " ".join(" ".join(f"{n}:0.5" for n in (
        _up(TRIADS[c][0]), _up(TRIADS[c][1]), _up(TRIADS[c][2]), _up(TRIADS[c][1]),
        _up(TRIADS[c][0], 2), _up(TRIADS[c][2]), _up(TRIADS[c][1]), _up(TRIADS[c][2]))) for c in song)
    tune = ("E5:2 G5:1 E5:1 C5:3 -:1 A4:1 C5:1 D5:1 E5:1 D5:3 -:1 "
            "E5:2 G5:1 A5:1 G5:3 -:1 F5:1 E5:1 D5:1 C5:1 D5:3 -:1 "
            "C5:1 E5:1 A5:2 G5:2 E5:2 F5:1 E5:1 D5:2 C5:1 D5:3")
    layers = [(voice(studio, pad, pads, beat), 0.32), (voice(studio, bass, low, beat), 0.45),
              (voice(studio, pluck, arps, beat), 0.22), (voice(studio, bell, tune, beat), 0.5)]
    loop(studio, out, layers, beat * 4 * len(song), -9)


def _up(note, octaves=1):
    return f"{note[:-1]}{int(note[-1]) + octaves}"


def bgm(studio, out):
    """The livelier play loop: 120 beats a minute, sixteen bars, drums, bass, plucked arpeggio, tune."""
    beat = RATE * 60 // 120
    song = ["C", "G", "Am", "F"] * 3 + ["F", "G", "Em", "Am"]
    pads = chords_of([TRIADS[c] for c in song], 4)
    low = " ".join(f"{ROOTS[c]}2:0.5 {ROOTS[c]}3:0.5 " * 2 + f"{ROOTS[c]}2:1 {TRIADS[c][2][:-1]}2:1"
                   for c in song)
    arps = " ".join(" ".join(f"{n}:0.5" for n in (
        _up(TRIADS[c][0]), _up(TRIADS[c][2]), _up(TRIADS[c][1], 2), _up(TRIADS[c][2]),
        _up(TRIADS[c][0], 2), _up(TRIADS[c][2]), _up(TRIADS[c][1], 2), _up(TRIADS[c][2]))) for c in song)
    kicks = repeat("x:1 -:1 x:1 -:0.5 x:0.5", len(song))
    hats = repeat("-:0.5 x:0.5", 4 * len(song))
    claps = repeat("-:1 x:1 -:1 x:1", len(song))
    phrase = ("G5:0.5 E5:0.5 G5:1 A5:0.5 G5:0.5 E5:1 D5:0.5 E5:0.5 G5:1 D5:1 B4:1 "
              "C5:0.5 D5:0.5 E5:1 A5:1 G5:1 F5:0.5 E5:0.5 C5:1 A4:1 -:1 ")
    tune = (phrase * 3 + "A5:0.5 G5:0.5 F5:1 A5:0.5 G5:0.5 F5:1 G5:0.5 F5:0.5 E5:1 D5:1 B4:1 "
            "E5:1 G5:1 B5:1 G5:1 A5:2 E5:1 C5:1")
    layers = [(voice(studio, pad, pads, beat), 0.18), (voice(studio, bass, low, beat), 0.45),
              (voice(studio, pluck, arps, beat), 0.2), (voice(studio, bell, tune, beat), 0.45),
              (voice(studio, kick, kicks, beat), 0.6), (voice(studio, hat, hats, beat), 0.12),
              (voice(studio, clap, claps, beat), 0.2)]
    loop(studio, out, layers, beat * 4 * len(song), -9)


SOUNDS = {
    "clickbutton.wav": clickbutton,
    "gameover.wav": gameover,
    "fishbomb.wav": fishbomb,
    "pressfish.wav": pressfish,
    "gamewin.wav": gamewin,
    "gateway.mp3": gateway,
    "bgm.mp3": bgm,
}


def main(argv):
    if argv == ["--list"]:
        print("\n".join(SOUNDS))
        return 0
    if len(argv) != 2 or argv[0] not in SOUNDS:
        print(__doc__, file=sys.stderr)
        return 2
    name, out = argv
    with tempfile.TemporaryDirectory(prefix="soundgen-") as folder:
        part = os.path.join(folder, "out" + os.path.splitext(name)[1])
        SOUNDS[name](Studio(folder), part)
        shutil.move(part, out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
