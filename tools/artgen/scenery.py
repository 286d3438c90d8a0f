"""Backdrops (map/), the dialog mask, the maker's logo, the loading title and the busy spinner."""
import math
import random

from candy import C, SIZE, draw_candy
from faces import draw_face
from glyphs import extent, glyph_paint, lettering, width_of
from shapes import sparkle
from style import CANDIES, INK, OUTLINE, WHITE, mix
from svg import Doc, circle, ellipse, g, num, path, rect

MAP_W, MAP_H = 2600, 1242   # covers the 16:9 design and the wider desktop window without upscaling
SPACING = 14   # glyph units between the letters of a sticker word

# name: sky top, sky bottom, hill colours far to near, glow colour, sprinkle colour, kind of sprinkle
MOODS = {
    1: ("#a9dcff", "#e9fbf0", ("#b7e4c4", "#98d6a8", "#7cc78e"), "#ffffff", "#ffffff", "bokeh"),
    2: ("#ffcf7a", "#fff0c4", ("#f8d49a", "#f0bc74", "#e6a65a"), "#fff6d0", "#ffe9a0", "rays"),
    3: ("#6fa6e0", "#dcefff", ("#b9d9f4", "#9dc5ec", "#e4f3ff"), "#ffffff", "#ffffff", "snow"),
    4: ("#ffbfdf", "#e6d6ff", ("#f8c6e2", "#f0acd2", "#e596c4"), "#ffffff", "#fff0fa", "clouds"),
    5: ("#5b4d9c", "#c4a8e4", ("#9a86cc", "#8470bb", "#6f5ca8"), "#f6eaff", "#ffffff", "stars"),
    6: ("#6e0f1f", "#e2562e", ("#b0302c", "#8e1e24", "#6a1219"), "#ffb04a", "#ffc36a", "embers"),
}


def hill(rng, y, amplitude, waves):
    """A smooth ridge across the picture and beyond its edges, filled down to the bottom."""
    phases = [rng.uniform(0, math.tau) for _ in waves]
    pts = []
    for i in range(0, 66):
        x = -200 + i * (MAP_W + 400) / 65
        h = sum(math.sin(x / MAP_W * math.tau * f + p) / (k + 1) for k, (f, p) in enumerate(zip(waves, phases)))
        pts.append((x, y - amplitude * h))
    d = "M" + " L".join(f"{x:.0f} {yy:.0f}" for x, yy in pts) + f" L{MAP_W + 200} {MAP_H + 200} L-200 {MAP_H + 200} Z"
    return path(d)


def backdrop(n):
    top, bottom, hills, glow, sprinkle, kind = MOODS[n]
    rng = random.Random(n)
    doc = Doc(MAP_W, MAP_H)
    doc.add(rect(0, 0, MAP_W, MAP_H, fill=doc.linear([(0, top), (1, bottom)])))
    soft = []
    glow_at = (MAP_W * rng.uniform(0.3, 0.7), MAP_H * 0.28)
    soft.append(circle(*glow_at, 520, fill=doc.radial([(0, glow, 0.9), (1, glow, 0)])))
    if kind == "rays":
        for i in range(14):
            a = i * 360 / 14
            a0, a1 = math.radians(a - 5), math.radians(a + 5)
            x, y = glow_at
            soft.append(path(f"M{x:.0f} {y:.0f} L{x + 3000 * math.cos(a0):.0f} {y + 3000 * math.sin(a0):.0f} "
                             f"L{x + 3000 * math.cos(a1):.0f} {y + 3000 * math.sin(a1):.0f} Z", fill=glow,
                             opacity=0.22))
    if kind in ("clouds", "bokeh", "snow"):
        for _ in range(7 if kind == "clouds" else 4):
            cx, cy = rng.uniform(0, MAP_W), rng.uniform(80, MAP_H * 0.45)
            s = rng.uniform(0.8, 1.6) * (1.5 if kind == "clouds" else 1)
            soft.append(g(*[ellipse(cx + dx * s, cy + dy * s, rx * s, ry * s)
                            for dx, dy, rx, ry in ((0, 0, 160, 70), (-120, 20, 110, 55), (120, 15, 120, 60),
                                                   (40, -40, 100, 60))],
                          fill=WHITE, opacity=0.55 if kind == "clouds" else 0.6))
    if kind == "snow":  # icy peaks far away
        for i in range(6):
            x = -100 + i * 560 + rng.uniform(-80, 80)
            h = rng.uniform(360, 520)
            soft.append(path(f"M{x - 420:.0f} {MAP_H * 0.72:.0f} L{x:.0f} {MAP_H * 0.72 - h:.0f} "
                             f"L{x + 420:.0f} {MAP_H * 0.72:.0f} Z", fill=mix(hills[0], WHITE, 0.3)))
            soft.append(path(f"M{x - 110:.0f} {MAP_H * 0.72 - h + 110:.0f} L{x:.0f} {MAP_H * 0.72 - h:.0f} "
                             f"L{x + 110:.0f} {MAP_H * 0.72 - h + 110:.0f} Z", fill=WHITE, opacity=0.8))
    for i, colour in enumerate(hills):
        soft.append(g(hill(rng, MAP_H * (0.62 + 0.12 * i), 60 + 20 * i, (1.3 + i * 0.4, 2.9, 5.3)), fill=colour))
    sharp = []
    count = {"stars": 90, "snow": 70, "embers": 60}.get(kind, 34)
    for _ in range(count):
        x, y = rng.uniform(0, MAP_W), rng.uniform(0, MAP_H)
        if kind == "stars":
            y = rng.uniform(0, MAP_H * 0.6)
            sharp.append(circle(x, y, rng.uniform(2, 5), fill=sprinkle, opacity=rng.uniform(0.4, 0.9)))
        else:
            r = rng.uniform(14, 60) if kind != "snow" else rng.uniform(6, 22)
            sharp.append(circle(x, y, r, fill=sprinkle, opacity=rng.uniform(0.12, 0.35)))
    doc.add(g(*soft, filter=doc.blur(18, 0.05)))
    doc.add(g(*sharp, filter=doc.blur(4, 0.05)))
    doc.add(rect(0, 0, MAP_W, MAP_H, fill=doc.radial([(0.55, INK, 0), (1, INK, 0.28)], r=0.75)))
    return doc


def mask():
    """The dimming mask: solid dark navy; the game fades it and scales it to cover."""
    doc = Doc(256, 256)
    return doc.add(rect(0, 0, 256, 256, fill="#161334"))


def sticker_word(doc, text, x, top, height, colours, pen=26):
    """A word of lettering with a white sticker rim and a soft shadow under it."""
    k = height / 100
    white_rim = 14
    sticker = lettering(doc, text, x, top, height, WHITE, spacing=SPACING, pen=pen + 2 * (OUTLINE + white_rim) / k,
                        outline=0, ink=WHITE, drop=0)
    return g(g(sticker, opacity=0.35, filter=doc.blur(6), transform="translate(0 10)"), sticker,
             lettering(doc, text, x + white_rim, top + white_rim, height, None, spacing=SPACING, pen=pen,
                       colours=colours))


def letter_paints(doc, words):
    return [glyph_paint(doc, CANDIES[w]) for w in words]


def logo():
    """The maker's wordmark: a delighted candy and KIRSIP in candy colours."""
    height = 230
    word_w = width_of("KIRSIP", height, spacing=SPACING) + 28
    candy_w = 1.45 * SIZE
    w, h = round(word_w + candy_w + 40), 440
    doc = Doc(w, h)
    paints = letter_paints(doc, ("red", "yellow", "green", "blue", "pink", "purple"))
    x0 = 40
    doc.add(g(draw_candy(doc, "pink"), draw_face(doc, 7),
              transform=f"translate({num(x0 + candy_w / 2)} {h / 2 - 10}) rotate(-12) scale(1.45) "
                        f"translate({-C} {-C})"))
    doc.add(sticker_word(doc, "KIRSIP", x0 + candy_w - 40, (h - extent(height) - 28) / 2, height, paints))
    doc.add(*[path(sparkle(x, y, s), fill=WHITE, stroke="#ffd84a", stroke_width=2)
              for x, y, s in ((x0 + 20, 60, 26), (x0 + candy_w + 10, 40, 14), (w - x0 - 20, 400, 20))])
    return doc


def title(text, words):
    height = 200
    w = round(width_of(text, height, spacing=SPACING) + 28 + 12)
    h = round(extent(height) + 28 + 14)
    doc = Doc(w, h)
    doc.add(sticker_word(doc, text, 6, 4, height, letter_paints(doc, words)))
    return doc


def title_candy():
    """The third part of the loading title: a delighted candy with glints."""
    doc = Doc(300, 300)
    doc.add(g(draw_candy(doc, "red"), draw_face(doc, 1), transform=f"translate(150 150) rotate(-10) scale(1.45) "
                                                                    f"translate({-C} {-C})"))
    doc.add(*[path(sparkle(x, y, s), fill=WHITE, stroke="#ffd84a", stroke_width=2)
              for x, y, s in ((258, 40, 26), (30, 250, 18), (270, 230, 12))])
    return doc


def app_icon():
    """The desktop icon: the title's delighted candy on a warm golden tile, readable down to 16 px."""
    doc = Doc(256, 256)
    tile = doc.linear([(0, "#ffe7a3"), (0.55, "#ffc24a"), (1, "#f08a24")])
    doc.add(rect(8, 8, 240, 240, 56, fill=tile, stroke=INK, stroke_width=10))
    doc.add(g(draw_candy(doc, "red"), draw_face(doc, 1), transform=f"translate(128 134) rotate(-10) scale(1.2) "
                                                                    f"translate({-C} {-C})"))
    doc.add(path(sparkle(206, 52, 24), fill=WHITE, stroke="#ffd84a", stroke_width=2))
    return doc


def spinner():
    """A ring of eight candy-coloured dots, big to small: it reads as turning when the game spins it."""
    doc = Doc(96, 96)
    words = list(CANDIES)
    for i, word in enumerate(words):
        a = math.radians(-90 + i * 45)
        r = 11 - i * 0.9
        x, y = 48 + 34 * math.cos(a), 48 + 34 * math.sin(a)
        doc.add(circle(x, y, r, fill=CANDIES[word][1], stroke=INK, stroke_width=3, opacity=1 - i * 0.08))
    return doc


def pictures():
    out = {f"map/map{n}_blur.jpg": backdrop(n) for n in MOODS}
    out["map/mask2048.png"] = mask()
    out["KIRsip_logo.png"] = logo()
    out["loading/tiny_loading.png"] = spinner()
    out["pic/ui/title1.png"] = title("ZOR", ("red", "yellow", "green"))
    out["pic/ui/title2.png"] = title("VI", ("blue", "pink"))
    out["pic/ui/title3.png"] = title_candy()
    out["icon/zorvi.png"] = app_icon()
    return out
