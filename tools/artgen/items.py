"""The item pictures: icons (pic/ui), their radial gauges (pic/public), the letter overlays and the streak."""
from glyphs import glyph_paint, lettering
from shapes import arc, glossy_ball, shadow, sparkle, star
from style import BUTTONS, GOLD, GREY, INK, OUTLINE, THIN, WHITE
from svg import Doc, circle, g, path, rect

ICON = 132      # item icon canvas
GAUGE = 160     # gauge canvas; the ring wraps an icon
BADGE_R = 56

BOLT = "M8 -44 L-22 6 H-2 L-10 44 L24 -8 H4 Z"


def bolt(cx, cy, scale, paint):
    return path(BOLT, fill=paint, stroke=INK, stroke_width=OUTLINE / scale, stroke_linejoin="round",
                transform=f"translate({cx} {cy}) scale({scale})")


def bomb(doc, cx, cy, r, body=("#6d6a8c", "#34304f", "#16132a")):
    spark = doc.radial([(0, WHITE), (0.35, "#fff27a"), (1, "#ff8a00", 0)])
    return g(rect(cx + r * 0.25, cy - r * 1.02, r * 0.5, r * 0.4, 4, fill="#8a86a8", stroke=INK,
                  stroke_width=THIN, transform=f"rotate(35 {cx + r * 0.5} {cy - r * 0.8})"),
             path(f"M{cx + r * 0.7} {cy - r * 1.0} q {r * 0.3} {-r * 0.35} {r * 0.55} {-r * 0.1}", fill="none",
                  stroke="#c98a3a", stroke_width=5, stroke_linecap="round"),
             circle(cx + r * 1.25, cy - r * 1.1, r * 0.42, fill=spark),
             path(sparkle(cx + r * 1.25, cy - r * 1.1, r * 0.3), fill=WHITE),
             glossy_ball(doc, cx, cy, r, body, shine=0.7))


def wand(doc, cx, cy, s):
    gold = doc.linear([(0, GOLD[0]), (0.5, GOLD[1]), (1, GOLD[2])])
    return g(path(f"M{cx - 30 * s} {cy + 34 * s} L{cx + 6 * s} {cy - 2 * s}", stroke=INK,
                  stroke_width=16 * s, stroke_linecap="round"),
             path(f"M{cx - 30 * s} {cy + 34 * s} L{cx + 6 * s} {cy - 2 * s}", stroke="#fff4e0",
                  stroke_width=7 * s, stroke_linecap="round"),
             path(star(cx + 12 * s, cy - 10 * s, 30 * s, 13 * s), fill=gold, stroke=INK, stroke_width=OUTLINE,
                  stroke_linejoin="round"),
             path(sparkle(cx - 22 * s, cy - 26 * s, 9 * s), fill=WHITE),
             path(sparkle(cx + 36 * s, cy + 22 * s, 7 * s), fill=WHITE))


def badge(doc, colours):
    c = ICON / 2
    return g(shadow(doc, c, c + BADGE_R - 4, BADGE_R * 0.7, 6), glossy_ball(doc, c, c, BADGE_R, colours, 0.6))


def item_icon(kind, grey=False):
    doc = Doc(ICON, ICON)
    c = ICON / 2
    base = {"lightning": BUTTONS["blue"], "bomb": BUTTONS["orange"], "magic": ("#e4b8ff", "#a35ee8", "#5e2aa6")}
    doc.add(badge(doc, GREY if grey else base[kind]))
    if kind == "lightning":
        paint = doc.linear([(0, "#fffbd0"), (1, GREY[1] if grey else "#ffc928")])
        doc.add(bolt(c, c + 2, 0.95, WHITE if grey else paint))
    elif kind == "bomb":
        body = (GREY[1], GREY[2], "#55506a") if grey else ("#6d6a8c", "#34304f", "#16132a")
        doc.add(bomb(doc, c - 4, c + 8, 28, body))
    else:
        doc.add(wand(doc, c, c + 2, 0.95))
    if grey:
        doc.add(circle(c, c, BADGE_R - OUTLINE, fill=GREY[1], opacity=0.45))
    return doc


def gauge(colours, grey=False):
    """A ring that wraps an item icon; the game reveals it as a pie."""
    doc = Doc(GAUGE, GAUGE)
    c = GAUGE / 2
    r = c - 10
    width = 14
    if grey:
        doc.add(circle(c, c, r, fill="none", stroke=INK, stroke_width=width + 2 * THIN, opacity=0.55),
                circle(c, c, r, fill="none", stroke=GREY[2], stroke_width=width, opacity=0.8))
        return doc
    light, base, dark = colours
    paint = doc.linear([(0, light), (0.5, base), (1, dark)], 0, 0, 1, 1)
    doc.add(circle(c, c, r, fill="none", stroke=INK, stroke_width=width + 2 * THIN),
            circle(c, c, r, fill="none", stroke=paint, stroke_width=width),
            path(arc(c, c, r - 3, 200, 290), fill="none", stroke=WHITE, stroke_width=4, stroke_linecap="round",
                 opacity=0.7),
            circle(c, c, r + width / 2 + 3, fill="none", stroke=light, stroke_width=3, opacity=0.6))
    return doc


def letter(ch):
    """A bold white letter with the dark rim, readable over any candy."""
    doc = Doc(112, 112)
    paint = glyph_paint(doc, (WHITE, WHITE, "#e3ddf0"))
    doc.add(lettering(doc, ch, 56, 5, 70, paint, pen=26, anchor="middle", drop=4))
    return doc


def streak():
    """The motion streak's texture: white, soft across its width."""
    doc = Doc(64, 32)
    doc.add(rect(0, 0, 64, 32, fill=doc.linear([(0, WHITE, 0), (0.3, WHITE, 0.8), (0.5, WHITE, 1),
                                                (0.7, WHITE, 0.8), (1, WHITE, 0)])))
    return doc


def pictures():
    out = {}
    for kind in ("lightning", "bomb", "magic"):
        out[f"pic/ui/{kind}.png"] = item_icon(kind)
        out[f"pic/ui/{kind}_gray.png"] = item_icon(kind, grey=True)
    out["pic/public/lightning_lq_gray.png"] = gauge(None, grey=True)
    out["pic/public/lightning_lq.png"] = gauge(("#fffbb0", "#5fd4ff", "#1670c0"))
    out["pic/public/magic_lq.png"] = gauge(("#ffd0f0", "#d26bff", "#6a2ab0"))
    for ch in "KIRSP":
        out[f"pic/public/KI_{ch}.png"] = letter(ch)
    out["pic/public/write.png"] = streak()
    return out
