"""pic/public faces candy_bq01 ... candy_bq07: eyes and mouth on the body's canvas, so a face sits on
any body at the same place."""
from candy import C, SIZE
from style import BLUSH, ICE, INK, THIN, WHITE
from svg import Doc, circle, ellipse, g, num, path

EYE_Y = C - 2
EYE_DX = 24
MOUTH_Y = C + 24
FEATURE = dict(fill="none", stroke=INK, stroke_width=5, stroke_linecap="round", stroke_linejoin="round")


def eye(x, y, scale=1.0, look=0):
    """A glossy dark eye with two glints."""
    return g(ellipse(x, y, 9 * scale, 12 * scale, fill=INK),
             circle(x - 3 * scale + look, y - 5 * scale, 3.6 * scale, fill=WHITE),
             circle(x + 3 * scale + look, y + 4 * scale, 1.8 * scale, fill=WHITE))


def happy_eye(x, y):
    """A closed, smiling eye: an upward arc."""
    return path(f"M{x - 10} {y + 4} Q{x} {y - 10} {x + 10} {y + 4}", **FEATURE)


def squeezed_eye(x, y, facing):
    """A > or < squeeze."""
    s = facing
    return path(f"M{x - 9 * s} {y - 9} L{x + 8 * s} {y} L{x - 9 * s} {y + 9}", **FEATURE)


def blush():
    return g(ellipse(C - 44, C + 14, 11, 6, fill=BLUSH, opacity=0.55),
             ellipse(C + 44, C + 14, 11, 6, fill=BLUSH, opacity=0.55))


def open_smile(width=20, depth=18, tongue=True):
    x0, x1, y = C - width, C + width, MOUTH_Y - 4
    mouth = f"M{x0} {y} Q{C} {y + depth * 2} {x1} {y} Q{C} {y + 4} {x0} {y} Z"
    parts = [path(mouth, fill=INK, stroke=INK, stroke_width=3, stroke_linejoin="round")]
    if tongue:
        parts.append(path(f"M{C - width * 0.45} {y + depth * 0.82} Q{C} {y + depth * 0.35} "
                          f"{C + width * 0.45} {y + depth * 0.82} Q{C} {y + depth * 1.08} "
                          f"{C - width * 0.45} {y + depth * 0.82} Z", fill="#ff6b81"))
    return g(*parts)


def draw_face(doc, kind):
    """The features of face kind on a canvas of SIZE, as one group."""
    left, right, y = C - EYE_DX, C + EYE_DX, EYE_Y
    tongue = "#ff6b81"
    if kind == 1:    # happy: big eyes, open smile
        return g(blush(), eye(left, y), eye(right, y), open_smile())
    if kind == 2:    # content: small smile
        return g(blush(), eye(left, y), eye(right, y),
                 path(f"M{C - 12} {MOUTH_Y - 2} Q{C} {MOUTH_Y + 10} {C + 12} {MOUTH_Y - 2}", **FEATURE))
    if kind == 3:    # wink with the tongue out
        return g(blush(), eye(left, y), happy_eye(right, y),
                 path(f"M{C - 14} {MOUTH_Y - 2} Q{C} {MOUTH_Y + 8} {C + 14} {MOUTH_Y - 2}", **FEATURE),
                 path(f"M{C - 1} {MOUTH_Y + 2} q 0 12 8 12 q 8 0 7 -12", fill=tongue, stroke=INK,
                      stroke_width=3, stroke_linejoin="round"))
    if kind == 7:    # delighted: closed eyes, wide open smile
        return g(blush(), happy_eye(left, y), happy_eye(right, y), open_smile(22, 20))
    if kind == 4:    # pressed: squeezed > < and an "o"
        return g(blush(), squeezed_eye(left, y, 1), squeezed_eye(right, y, -1),
                 ellipse(C, MOUTH_Y + 4, 9, 11, fill=INK), ellipse(C, MOUTH_Y + 9, 5, 4, fill=tongue))
    if kind == 5:    # pressed: wide surprised eyes, small round mouth, a drop of sweat
        return g(eye(left, y - 2, 1.2, look=1), eye(right, y - 2, 1.2, look=1),
                 path(f"M{left - 12} {y - 22} q 10 -7 20 -2 M{right + 12} {y - 22} q -10 -7 -20 -2", **FEATURE),
                 circle(C, MOUTH_Y + 6, 7, fill=INK),
                 path(f"M{C + 56} {C - 26} q -6 10 0 14 q 6 -4 0 -14 z", fill="#9fe3ff", stroke=INK,
                      stroke_width=2.5))
    # 6, frozen: icy glaze, a frost cap with icicles, shivering eyes, chattering teeth
    light, base, dark = ICE
    cap = (f"M{C - 62} {C - 40} C{C - 40} {C - 80} {C + 40} {C - 80} {C + 62} {C - 40} "
           f"L{C + 54} {C - 36} L{C + 50} {C - 22} L{C + 42} {C - 40} L{C + 30} {C - 46} L{C + 24} {C - 28} "
           f"L{C + 14} {C - 48} L{C + 2} {C - 50} L{C - 4} {C - 32} L{C - 12} {C - 50} L{C - 26} {C - 46} "
           f"L{C - 30} {C - 30} L{C - 40} {C - 42} L{C - 50} {C - 38} L{C - 54} {C - 26} Z")
    flakes = [path(f"M{x} {yy - 7} v14 M{x - 6} {yy - 3.5} l12 7 M{x - 6} {yy + 3.5} l12 -7", stroke=WHITE,
                   stroke_width=2.5, stroke_linecap="round")
              for x, yy in ((C - 52, C + 34), (C + 50, C + 30), (C + 26, C - 60))]
    w = 18
    teeth = " ".join(f"l{num(w / 4)} {'-5' if i % 2 == 0 else '5'}" for i in range(8))
    return g(circle(C, C, 72, fill=doc.radial([(0, base, 0.15), (0.75, base, 0.3), (1, WHITE, 0.75)])),
             path(cap, fill=doc.linear([(0, WHITE), (1, light)]), stroke=dark, stroke_width=THIN,
                  stroke_linejoin="round", opacity=0.95),
             *flakes,
             ellipse(C - 44, C + 14, 11, 6, fill=base, opacity=0.8),
             ellipse(C + 44, C + 14, 11, 6, fill=base, opacity=0.8),
             path(f"M{left - 9} {y} h18 M{right - 9} {y} h18", **FEATURE),
             path(f"M{left - 8} {y + 7} q 8 4 16 0 M{right - 8} {y + 7} q 8 4 16 0", fill="none", stroke=dark,
                  stroke_width=3, stroke_linecap="round"),
             path(f"M{C - w} {MOUTH_Y - 6} h{2 * w} v14 h{-2 * w} z", fill=WHITE, stroke=INK, stroke_width=4,
                  stroke_linejoin="round"),
             path(f"M{C - w} {MOUTH_Y + 1} {teeth}", fill="none", stroke=INK, stroke_width=2.5,
                  stroke_linejoin="round"))


def face(kind):
    doc = Doc(SIZE, SIZE)
    return doc.add(draw_face(doc, kind))


def pictures():
    return {f"pic/public/candy_bq0{k}.png": face(k) for k in range(1, 8)}
