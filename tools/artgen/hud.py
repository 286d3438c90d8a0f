"""Heads-up pictures: digit atlases, the clock's colon and zero, time badges, the pointing finger, coins,
the letter slots, plates and the small marks the layouts place."""
import math

from glyphs import extent, glyph_paint, lettering, width_of
from shapes import glossy_ball, outlined, plate, shadow, sparkle, star
from style import CANDIES, GOLD, INK, OUTLINE, PLATE, RADIUS, THIN, WHITE
from svg import Doc, circle, g, path, rect

ATLAS_CHARS = "0123456789-"
# name: (cell width, cell height, glyph height, paint colours)
ATLASES = {
    "digits_clock": (64, 96, 62, (WHITE, WHITE, "#dcd6ee")),
    "digits_score": (52, 72, 45, ("#fff4fb", "#ffb3da", "#ff5fa8")),
    "digits_gold": (44, 60, 36, GOLD),
}
# The gold a letter reward pays ("+1", "+10"), in the gold counter's colours with the ink rim.
REWARD_CHARS = "0123456789+"
REWARD_ATLAS = (52, 72, 45, GOLD)


def atlas(cell_w, cell_h, height, colours, chars=ATLAS_CHARS):
    doc = Doc(cell_w * len(chars), cell_h)
    paint = glyph_paint(doc, colours)
    top = (cell_h - extent(height)) / 2
    for i, ch in enumerate(chars):
        doc.add(lettering(doc, ch, cell_w * i + cell_w / 2, top, height, paint, anchor="middle"))
    return doc


def time_badge(text):
    """"+3s" and "+20s": a green burst badge with the bonus in white."""
    height = 54
    w = round(width_of(text, height) + 100)
    h = 132
    doc = Doc(w, h)
    doc.add(plate(doc, 4, 10, w - 8, h - 20, ("#b5f27a", "#4cc23a", "#23791c"), radius=(h - 20) / 2))
    cx, cy = 46, h / 2
    doc.add(circle(cx, cy, 26, fill=WHITE, stroke=INK, stroke_width=THIN),
            path(f"M{cx} {cy - 16} V{cy} L{cx + 11} {cy + 7}", fill="none", stroke=INK, stroke_width=5,
                 stroke_linecap="round", stroke_linejoin="round"))
    paint = glyph_paint(doc, (WHITE, WHITE, "#e8ffe0"))
    doc.add(lettering(doc, text, 80, (h - extent(height)) / 2, height, paint, spacing=2))
    doc.add(path(sparkle(w - 16, 18, 12), fill=WHITE))
    return doc


def finger():
    """A white glove pointing down-left; the fingertip is the picture's bottom-left corner."""
    doc = Doc(112, 112)
    hand = [
        rect(-9, -64, 18, 48, 9),                 # index finger
        rect(-22, -26, 46, 46, 16),               # palm
        rect(8, -34, 16, 30, 8),                  # curled fingers
        rect(20, -28, 14, 28, 7),
        rect(-30, -14, 16, 28, 8),                # thumb
    ]
    cuff = rect(-20, 18, 42, 16, 6)
    glove = g(outlined(*hand, paint=doc.linear([(0, WHITE), (1, "#e6e2f2")])),
              outlined(cuff, paint="#ffd36a", width=THIN),
              path("M6 -22 v14 M18 -18 v12", stroke="#c9c3dc", stroke_width=3, stroke_linecap="round"))
    doc.add(g(glove, transform="translate(8 104) rotate(-135) translate(0 64)"))
    return doc


def coin():
    doc = Doc(84, 84)
    c = 42
    doc.add(glossy_ball(doc, c, c, 38, GOLD, 0.8),
            circle(c, c, 25, fill="none", stroke=GOLD[2], stroke_width=4, opacity=0.7),
            path(star(c, c + 1, 17, 7.5), fill=GOLD[0], stroke=GOLD[2], stroke_width=3, stroke_linejoin="round"))
    return doc


SLOT = 96
SLOT_COLOURS = {"K": "red", "I": "yellow", "R": "green", "S": "blue", "P": "purple"}


def slot(ch=None):
    """A letter slot: an empty socket, or the socket lit with its letter."""
    doc = Doc(SLOT, SLOT)
    c = SLOT / 2
    if ch is None:
        doc.add(circle(c, c, 42, fill=PLATE, fill_opacity=0.55, stroke=INK, stroke_width=OUTLINE),
                circle(c, c + 3, 34, fill="none", stroke=WHITE, stroke_width=2, opacity=0.25))
        return doc
    doc.add(glossy_ball(doc, c, c, 45, CANDIES[SLOT_COLOURS[ch]], 0.7))
    doc.add(lettering(doc, ch, c, 20, 42, WHITE, pen=24, anchor="middle", drop=3, outline=THIN))
    return doc


def hud_plate():
    """The dark translucent plate under heads-up groups (nine-slice, margins 36)."""
    doc = Doc(200, 100)
    doc.add(rect(3, 3, 194, 94, RADIUS, fill=PLATE, fill_opacity=0.55, stroke=INK, stroke_width=OUTLINE),
            rect(10, 9, 180, 24, 12, fill=WHITE, opacity=0.12))
    return doc


def kirsip_panel():
    """The plate that holds the six letter slots (nine-slice, margins 48)."""
    doc = Doc(680, 128)
    doc.add(rect(3, 3, 674, 122, RADIUS * 1.6, fill=PLATE, fill_opacity=0.55, stroke=INK, stroke_width=OUTLINE),
            rect(12, 10, 656, 36, 18, fill=WHITE, opacity=0.12))
    return doc


def clock_colon():
    cell_w, cell_h, height, colours = ATLASES["digits_clock"]
    doc = Doc(40, cell_h)
    doc.add(lettering(doc, ":", 20, (cell_h - extent(height)) / 2, height, glyph_paint(doc, colours),
                      anchor="middle"))
    return doc


def endless():
    """The endless mode mark shown in place of the clock: an infinity loop on a plate."""
    doc = Doc(160, 96)
    loop = "M80 48 C64 24 34 24 34 48 C34 72 64 72 80 48 C96 24 126 24 126 48 C126 72 96 72 80 48 Z"
    doc.add(path(loop, fill="none", stroke=INK, stroke_width=22 + 2 * OUTLINE, stroke_linejoin="round"),
            path(loop, fill="none", stroke=doc.linear([(0, "#c8f7ff"), (1, "#36a6f2")]), stroke_width=22,
                 stroke_linejoin="round"),
            path("M44 40 C52 30 64 32 72 42", fill="none", stroke=WHITE, stroke_width=5, stroke_linecap="round",
                 opacity=0.8))
    return doc


def exclamation():
    """"tanhao": the mark after the target score and on the loading screen."""
    doc = Doc(52, 120)
    doc.add(lettering(doc, "!", 26, 6, 84, glyph_paint(doc, GOLD), anchor="middle"))
    return doc


def target_mark():
    """"mubiao": the caption in front of the target score, a bullseye with a dart."""
    doc = Doc(72, 72)
    c = 36
    doc.add(circle(c, c, 31, fill=WHITE, stroke=INK, stroke_width=OUTLINE),
            circle(c, c, 21, fill=CANDIES["red"][1]),
            circle(c, c, 12, fill=WHITE),
            circle(c, c, 5, fill=CANDIES["red"][1]),
            path(f"M{c} {c} L62 10", stroke=INK, stroke_width=5, stroke_linecap="round"),
            path("M54 8 L64 8 L64 18", fill="none", stroke=GOLD[1], stroke_width=5, stroke_linecap="round",
                 stroke_linejoin="round"))
    return doc


def stage_mark():
    """The caption of the stage number: a little flag on a pole."""
    doc = Doc(72, 72)
    flag = path("M22 10 C34 4 44 16 60 10 V38 C44 44 34 32 22 38 Z", fill=doc.linear(
        [(0, CANDIES["green"][0]), (1, CANDIES["green"][1])]), stroke=INK, stroke_width=THIN, stroke_linejoin="round")
    doc.add(shadow(doc, 20, 66, 12, 3),
            rect(14, 6, 8, 60, 4, fill=WHITE, stroke=INK, stroke_width=THIN),
            flag,
            circle(18, 7, 6, fill=GOLD[1], stroke=INK, stroke_width=THIN))
    return doc


def star_picture(lit):
    doc = Doc(128, 128)
    colours = GOLD if lit else ("#8d86a8", "#5c5578", "#3d3556")
    doc.add(shadow(doc, 64, 112, 40, 6),
            path(star(64, 68, 58, 28), fill=doc.radial([(0, colours[0]), (0.6, colours[1]), (1, colours[2])],
                                                      fy=0.35),
                 stroke=INK, stroke_width=OUTLINE, stroke_linejoin="round"))
    if lit:
        doc.add(path("M40 52 L52 50 L58 34", fill="none", stroke=WHITE, stroke_width=6, stroke_linecap="round",
                     stroke_linejoin="round", opacity=0.8))
    return doc


def burst():
    """A golden burst of rays behind rewards."""
    doc = Doc(400, 400)
    rays = []
    for i in range(16):
        a = i * 22.5
        a0, a1 = math.radians(a - 5), math.radians(a + 5)
        rays.append(path(f"M200 200 L{200 + 200 * math.cos(a0):.1f} {200 + 200 * math.sin(a0):.1f} "
                         f"L{200 + 200 * math.cos(a1):.1f} {200 + 200 * math.sin(a1):.1f} Z"))
    fade = doc.radial([(0, "#fff6b0", 1), (0.5, "#ffd34a", 0.6), (1, "#ffb020", 0)])
    doc.add(g(*rays, fill=fade), circle(200, 200, 110, fill=doc.radial([(0, WHITE, 0.9), (1, "#fff3a0", 0)])))
    return doc


def pictures():
    out = {f"pic/ui/{name}.png": atlas(*spec) for name, spec in ATLASES.items()}
    out["pic/ui/digits_reward.png"] = atlas(*REWARD_ATLAS, REWARD_CHARS)
    cell_w, cell_h, height, colours = ATLASES["digits_clock"]
    out["pic/ui/clock_zero.png"] = atlas(cell_w, cell_h, height, colours, "0")
    out["pic/ui/clock_colon.png"] = clock_colon()
    out["pic/ui/3s.png"] = time_badge("+3s")
    out["pic/ui/20ss.png"] = time_badge("+20s")
    out["pic/ui/finger1.png"] = finger()
    out["pic/ui/coin.png"] = coin()
    out["pic/ui/slot_empty.png"] = slot()
    for ch in SLOT_COLOURS:
        out[f"pic/ui/slot_{ch.lower()}.png"] = slot(ch)
    out["pic/ui/hud_plate.png"] = hud_plate()
    out["pic/ui/kirsip_panel.png"] = kirsip_panel()
    out["pic/ui/endless.png"] = endless()
    out["pic/ui/tanhao.png"] = exclamation()
    out["pic/ui/hud_target.png"] = target_mark()
    out["pic/ui/hud_stage.png"] = stage_mark()
    out["pic/ui/star.png"] = star_picture(True)
    out["pic/ui/star_empty.png"] = star_picture(False)
    out["pic/ui/burst.png"] = burst()
    return out
