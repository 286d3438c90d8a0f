"""Our chunky stroke lettering: every digit and letter is a centre line drawn with a fat round pen,
an ink rim around it and a drop shadow under it, so text needs no font on the build machine."""
from style import INK, OUTLINE
from svg import g, num, path

# Centre lines in a box 100 units tall; each entry is (advance, path).
GLYPHS = {
    "0": (60, "M30 2 C50 2 56 24 56 50 C56 76 50 98 30 98 C10 98 4 76 4 50 C4 24 10 2 30 2 Z"),
    "1": (60, "M14 20 L34 4 V98"),
    "2": (60, "M7 24 C9 8 20 2 31 2 C46 2 55 11 55 26 C55 44 36 62 7 97 H55"),
    "3": (60, "M8 14 C14 6 22 2 31 2 C45 2 54 10 54 25 C54 39 44 47 29 47 C45 47 56 56 56 72 C56 89 45 98 30 98"
              " C19 98 10 94 5 85"),
    "4": (60, "M42 98 V4 L4 68 H57"),
    "5": (60, "M53 4 H13 L9 44 C15 40 22 38 30 38 C46 38 56 50 56 68 C56 87 44 98 28 98 C18 98 10 94 5 87"),
    "6": (60, "M49 9 C43 4 37 2 32 2 C14 2 4 22 4 55 C4 84 14 98 30 98 C46 98 56 86 56 70 C56 54 46 43 31 43"
              " C18 43 8 51 5 63"),
    "7": (60, "M4 4 H56 L22 98"),
    "8": (60, "M30 47 C16 47 9 39 9 25 C9 11 18 2 30 2 C42 2 51 11 51 25 C51 39 44 47 30 47 C14 47 4 57 4 73"
              " C4 89 16 98 30 98 C44 98 56 89 56 73 C56 57 46 47 30 47 Z"),
    "9": (60, "M11 91 C17 96 23 98 28 98 C46 98 56 78 56 45 C56 16 46 2 30 2 C14 2 4 14 4 30 C4 46 14 57 29 57"
              " C42 57 52 49 55 37"),
    "-": (60, "M10 58 H50"),
    "+": (60, "M30 32 V80 M6 56 H54"),
    ":": (36, "M18 36 V36.1 M18 82 V82.1"),
    "!": (36, "M18 6 V62 M18 94 V94.1"),
    "s": (56, "M50 46 C44 40 37 38 29 38 C16 38 8 44 8 54 C8 64 18 67 29 69 C42 71 52 75 52 86 C52 95 43 99 29 99"
              " C19 99 10 96 5 91"),
    "x": (56, "M9 44 L47 97 M47 44 L9 97"),
    "K": (62, "M8 2 V98 M55 2 L10 60 M26 42 L57 98"),
    "I": (44, "M8 2 H36 M22 2 V98 M8 98 H36"),
    "R": (62, "M8 98 V2 H31 C47 2 55 12 55 27 C55 42 45 52 29 52 H8 M31 52 L56 98"),
    "S": (60, "M52 14 C46 6 38 2 30 2 C16 2 6 10 6 25 C6 40 18 45 30 49 C44 53 56 58 56 74 C56 90 44 98 30 98"
              " C20 98 10 94 4 86"),
    "P": (60, "M8 98 V2 H31 C47 2 55 12 55 28 C55 44 47 54 31 54 H8"),
    "Z": (60, "M6 2 H54 L6 98 H56"),
    "O": (70, "M35 2 C58 2 66 24 66 50 C66 76 58 98 35 98 C12 98 4 76 4 50 C4 24 12 2 35 2 Z"),
    "V": (62, "M4 2 L31 98 L58 2"),
}

PEN = 22  # glyph units: the fat pen every glyph is drawn with


def advance(ch):
    return GLYPHS[ch][0]


def width_of(text, height, spacing=6, pen=PEN, outline=OUTLINE):
    """The pixel width of a text run, rim included."""
    k = height / 100
    run = sum(advance(c) for c in text) + spacing * (len(text) - 1)
    return run * k + pen * k + 2 * outline


def extent(height, pen=PEN, outline=OUTLINE, drop=None):
    """The pixel height a run of that glyph height occupies, rim and shadow included."""
    k = height / 100
    return height + pen * k + 2 * outline + (drop if drop is not None else outline * 0.8)


def lettering(doc, text, x, top, height, paint, *, spacing=6, pen=PEN, outline=OUTLINE, ink=INK,
              drop=None, colours=None, anchor="start"):
    """A text run whose glyph box starts at (x, top). paint fills every glyph unless colours gives one each.
    anchor "middle" centres the run (rim included) on x."""
    k = height / 100
    if anchor == "middle":
        x -= width_of(text, height, spacing, pen, outline) / 2
    x += (pen * k) / 2 + outline
    top += (pen * k) / 2 + outline
    drop = outline * 0.8 if drop is None else drop
    layers = {"drop": [], "rim": [], "core": []}
    pen_px = pen
    rim_px = pen + 2 * outline / k
    for i, ch in enumerate(text):
        w, d = GLYPHS[ch]
        where = f"translate({num(x)} {num(top)}) scale({num(k)})"
        fill = colours[i % len(colours)] if colours else paint
        round_pen = dict(fill="none", stroke_linecap="round", stroke_linejoin="round")
        if drop:
            layers["drop"].append(g(path(d, stroke=ink, stroke_width=rim_px, **round_pen), opacity=0.35,
                                    transform=f"translate({num(x)} {num(top + drop)}) scale({num(k)})"))
        layers["rim"].append(path(d, stroke=ink, stroke_width=rim_px, transform=where, **round_pen))
        layers["core"].append(path(d, stroke=fill, stroke_width=pen_px, transform=where, **round_pen))
        x += (w + spacing) * k
    return g(*layers["drop"], *layers["rim"], *layers["core"])


def glyph_paint(doc, colours):
    """A vertical paint in glyph units, so every glyph of a run shades the same way."""
    light, base, dark = colours
    return doc.linear([(0, light), (0.5, base), (1, dark)], user=(0, -10, 0, 110))
