"""pic/candy: the eight candy bodies, their bright alternative looks, chain segments, the shine candy,
the rage body and the small flying candy."""
from shapes import arc, ball_paint, gloss, heart, outlined, polar, shadow, sparkle
from style import CANDIES, CANDY_R, CANDY_WORDS, INK, OUTLINE, RAGE, THIN, WHITE, hsl, mix
from svg import Doc, circle, ellipse, g, num, path, rect

SIZE = 180          # the canvas of a body and of a face: the body's centre is the canvas centre
C = SIZE / 2
SEG_W, SEG_H = 120, 48   # chain segment pictures; the rounded end is the first 24 units
CAP = 24


def body_outline_extras(word):
    """Shape cues that stick out of the circle and share its outline."""
    if word == "purple":      # grape: a scalloped rim
        return [circle(*polar(C, C, 64, a), 15) for a in range(0, 360, 30)]
    if word == "yellow":      # lemon: two nubs
        return [ellipse(*polar(C, C, 72, a), 13, 10, transform=f"rotate({a} {num(polar(C, C, 72, a)[0])} "
                                                                 f"{num(polar(C, C, 72, a)[1])})")
                for a in (-45, 135)]
    return []


def pattern(doc, word, colours):
    """The small inner pattern that tells the kinds apart without their colour."""
    light, base, dark = colours
    if word == "blue":   # two soft waves low on the body
        return g(*[path(f"M{C - 80} {y} q 20 -10 40 0 t 40 0 t 40 0 t 40 0", fill="none", stroke=WHITE,
                        stroke_width=7, stroke_linecap="round", opacity=op)
                   for y, op in ((140, 0.45), (156, 0.3))])
    if word == "green":  # melon stripes at the sides
        return g(*[path(arc(C, C, r, a0, a1), fill="none", stroke=dark, stroke_width=6, stroke_linecap="round",
                        opacity=0.35) for r, a0, a1 in ((62, 150, 210), (62, -30, 30))])
    if word == "red":    # a white heart at the upper right
        x, y = polar(C, C, 50, -38)
        return path(heart(x, y, 10), fill=WHITE, opacity=0.9, stroke=mix(base, WHITE, 0.5), stroke_width=2)
    if word == "pink":   # sprinkles around the rim
        bits = []
        hues = [WHITE, "#fff27a", "#7fe3ff", "#b8ff8a", WHITE, "#fff27a", "#7fe3ff", "#ffffff"]
        for i, a in enumerate(range(-160, 160, 40)):
            x, y = polar(C, C, 58 + (i % 2) * 6, a + 8)
            bits.append(rect(x - 7, y - 2.5, 14, 5, 2.5, fill=hues[i], transform=f"rotate({a * 2 + 30} "
                                                                                f"{num(x)} {num(y)})"))
        return g(*bits)
    if word == "yellow":  # citrus pores
        return g(*[circle(*polar(C, C, r, a), 2.6, fill=light, opacity=0.8)
                   for r, a0 in ((60, 10), (50, 35)) for a in range(a0, 360 + a0, 50)])
    if word == "purple":  # grape bubbles
        return g(*[circle(*polar(C, C, 52, a), 7, fill=light, opacity=0.35) for a in range(15, 375, 60)])
    if word == "brown":  # a cream drip over the top
        drip = (f"M{C - 70} {C - 18} C{C - 70} {C - 80} {C + 70} {C - 80} {C + 70} {C - 18} "
                f"C{C + 62} {C - 8} {C + 54} {C - 12} {C + 48} {C - 22} C{C + 44} {C - 8} {C + 34} {C - 2} "
                f"{C + 28} {C - 22} C{C + 20} {C - 30} {C + 12} {C - 28} {C + 4} {C - 32} "
                f"C{C - 8} {C - 30} {C - 14} {C - 28} {C - 22} {C - 30} C{C - 30} {C - 8} {C - 42} {C - 4} "
                f"{C - 46} {C - 24} C{C - 54} {C - 14} {C - 64} {C - 10} {C - 70} {C - 18} Z")
        return g(path(drip, fill=mix(WHITE, "#ffe9d2", 0.5), stroke=INK, stroke_width=THIN, opacity=0.95),
                 *[rect(*xy, 9, 4, 2, fill=c, transform=f"rotate({r} {xy[0]} {xy[1]})")
                   for xy, c, r in (((C - 34, C - 52), "#ff7eb6", 20), ((C + 12, C - 60), "#7fe3ff", -30),
                                    ((C + 36, C - 44), "#fff27a", 60), ((C - 10, C - 42), "#b8ff8a", -10))])
    if word == "eye":  # one big eye on the forehead
        x, y = C, C - 44
        return g(ellipse(x, y, 19, 16, fill=WHITE, stroke=INK, stroke_width=THIN),
                 circle(x + 2, y + 1, 10, fill=doc.radial([(0, "#8fe0ff"), (1, "#1f7fd0")])),
                 circle(x + 2, y + 1, 5, fill=INK),
                 circle(x - 2, y - 3, 3, fill=WHITE),
                 path(f"M{x - 18} {y - 12} l-5 -6 M{x} {y - 17} v-7 M{x + 18} {y - 12} l5 -6", stroke=INK,
                      stroke_width=THIN, stroke_linecap="round"))
    return ""


def leaf():
    """The green candy's stem and leaf, above the body."""
    return g(path(f"M{C + 2} {C - 68} q 2 -10 -4 -18", fill="none", stroke="#6b3f1d", stroke_width=6,
                  stroke_linecap="round"),
             path(f"M{C + 2} {C - 78} c 10 -16 30 -14 38 -8 c -8 12 -26 18 -38 8 z", fill="#7ee04a", stroke=INK,
                  stroke_width=THIN, stroke_linejoin="round"),
             path(f"M{C + 6} {C - 79} q 14 -6 28 -6", fill="none", stroke="#3f9a2a", stroke_width=2))


def draw_candy(doc, word, bright=False):
    """A candy body on a canvas of SIZE; bright gives the alternative look: lighter, glowing, with a glint."""
    colours = CANDIES[word]
    if bright:
        light, base, dark = colours
        colours = (WHITE, mix(base, WHITE, 0.25), mix(dark, base, 0.35))
    r = CANDY_R
    parts = []
    if bright:
        parts.append(circle(C, C, r + 4, fill=WHITE, opacity=0.7, filter=doc.blur(4)))
    parts.append(shadow(doc, C, C + r - 6, r * 0.72, 8))
    parts.append(outlined(circle(C, C, r - OUTLINE / 2), *body_outline_extras(word), paint=ball_paint(doc, colours)))
    parts.append(g(pattern(doc, word, colours), clip_path=doc.clip(circle(C, C, r - OUTLINE / 2))))
    if word == "green":
        parts.append(leaf())
    parts.append(gloss(doc, C, C, r - OUTLINE, 1.0 if bright else 0.9))
    if bright:
        parts += [path(sparkle(C + 48, C - 50, 16), fill=WHITE),
                  path(sparkle(C - 58, C + 40, 9), fill=WHITE, opacity=0.85)]
    return g(*parts)


def candy_body(word, bright=False):
    doc = Doc(SIZE, SIZE)
    return doc.add(draw_candy(doc, word, bright))


def rage_body():
    """The rage look's own body: hot red-orange, flames over the top, angry brows above the face's eyes."""
    size = 220
    c = size / 2
    doc = Doc(size, size)
    r = CANDY_R
    flame = doc.linear([(0, "#fff27a"), (0.55, "#ffb321"), (1, "#ff5a1f")], 0, 0, 0, 1)
    core = doc.linear([(0, "#ffffff"), (1, "#fff27a")], 0, 0, 0, 1)

    def tongue(h, lean):
        return (f"M-20 0 C-22 {-0.3 * h} {-10 + lean} {-0.5 * h} {lean * 0.6} {-0.75 * h} "
                f"C{lean} {-0.85 * h} {lean * 1.5} {-0.95 * h} {lean * 1.2} {-h} "
                f"C{12 + lean} {-0.8 * h} 22 {-0.45 * h} 20 0 Z")

    licks = [(-150, 30, -6), (-118, 40, -4), (-90, 48, 2), (-62, 40, 5), (-30, 30, 7)]
    where = [f"translate({c} {c}) rotate({a + 90}) translate(0 {-(r - 14)})" for a, _, _ in licks]
    doc.add(outlined(*[path(tongue(h, lean), transform=t) for (a, h, lean), t in zip(licks, where)], paint=flame))
    doc.add(*[path(tongue(h * 0.55, lean * 0.5), transform=t + " scale(0.55 1)", fill=core, opacity=0.85)
              for (a, h, lean), t in zip(licks, where)])
    doc.add(shadow(doc, c, c + r - 6, r * 0.72, 8))
    doc.add(circle(c, c, r - OUTLINE / 2, fill=ball_paint(doc, RAGE), stroke=INK, stroke_width=OUTLINE))
    heat = doc.radial([(0, "#fff27a", 0.0), (0.7, "#fff27a", 0.0), (1, "#ffcf3a", 0.5)])
    doc.add(circle(c, c, r - OUTLINE, fill=heat))
    dx, dy = c - C, c - C
    brows = (f"M{num(50 + dx)} {num(66 + dy)} L{num(80 + dx)} {num(77 + dy)} "
             f"M{num(130 + dx)} {num(66 + dy)} L{num(100 + dx)} {num(77 + dy)}")
    doc.add(path(brows, stroke=INK, stroke_width=9, stroke_linecap="round"))
    vx, vy = c + 44, c - 40
    doc.add(path(f"M{vx - 9} {vy - 3} q 6 0 6 -6 M{vx + 9} {vy - 3} q -6 0 -6 -6 M{vx - 9} {vy + 3} q 6 0 6 6 "
                 f"M{vx + 9} {vy + 3} q -6 0 -6 6", fill="none", stroke="#ffe7a0", stroke_width=4,
                 stroke_linecap="round"))
    doc.add(gloss(doc, c, c, r - OUTLINE, 0.7))
    return doc


def disco_body(pressed=False):
    """The shine candy: a faceted rainbow ball with glints around it."""
    size = 200
    c = size / 2
    doc = Doc(size, size)
    r = CANDY_R
    if pressed:
        doc.add(circle(c, c, r + 12, fill=doc.radial([(0.7, WHITE, 0.9), (1, WHITE, 0)])))
    doc.add(shadow(doc, c, c + r - 6, r * 0.72, 8))
    facets = []
    rings = [(0, 24, 6), (24, 44, 12), (44, 60, 16), (60, r, 20)]
    for ring, (r0, r1, n) in enumerate(rings):
        for i in range(n):
            a0, a1 = i * 360 / n + ring * 9, (i + 1) * 360 / n + ring * 9
            hue = (a0 + a1) / 2 + ring * 40
            light = 70 if (i + ring) % 2 == 0 else 58
            if pressed:
                light += 10
            p0, p1 = polar(c, c, r0, a0), polar(c, c, r0, a1)
            p2, p3 = polar(c, c, r1, a1), polar(c, c, r1, a0)
            facets.append(path(f"M{num(p0[0])} {num(p0[1])} L{num(p1[0])} {num(p1[1])} L{num(p2[0])} {num(p2[1])} "
                               f"L{num(p3[0])} {num(p3[1])} Z", fill=hsl(hue, 90, light), stroke=WHITE,
                               stroke_width=1.2, stroke_opacity=0.6))
    doc.add(g(*facets, clip_path=doc.clip(circle(c, c, r - OUTLINE / 2))))
    doc.add(circle(c, c, r - OUTLINE / 2, fill=doc.radial([(0, WHITE, 0.35), (0.6, WHITE, 0), (1, INK, 0.25)],
                                                          fx=0.36, fy=0.3),
                   stroke=INK, stroke_width=OUTLINE))
    doc.add(gloss(doc, c, c, r - OUTLINE, 1.0))
    glints = [(c + 62, c - 62, 16), (c - 70, c + 52, 11), (c + 70, c + 40, 8), (c - 56, c - 72, 9)]
    if pressed:
        glints += [(c + 4, c - 88, 10), (c - 88, c - 4, 8), (c + 24, c + 86, 9)]
    doc.add(*[path(sparkle(x, y, s), fill=WHITE, stroke=mix("#ffd84a", WHITE, 0.2), stroke_width=1.5)
              for x, y, s in glints])
    return doc


def ribbon(doc, colours, rounded_right, rim=INK, core=WHITE):
    """A chain ribbon: the first 24 units are the rounded end, the right end joins its mirrored twin."""
    light, base, dark = colours
    top, bottom = 10, SEG_H - 10
    mid = SEG_H / 2
    ry = (bottom - top) / 2
    paint = doc.linear([(0, dark), (0.3, base), (0.5, light), (0.7, base), (1, dark)])
    if rounded_right:
        shape = (f"M{CAP} {top} H{SEG_W - CAP} A{CAP - 3} {ry} 0 0 1 {SEG_W - CAP} {bottom} H{CAP} "
                 f"A{CAP - 3} {ry} 0 0 1 {CAP} {top} Z")
        edge = shape
    else:
        shape = f"M{SEG_W} {top} H{CAP} A{CAP - 3} {ry} 0 0 0 {CAP} {bottom} H{SEG_W} Z"
        edge = f"M{SEG_W + 2} {top} H{CAP} A{CAP - 3} {ry} 0 0 0 {CAP} {bottom} H{SEG_W + 2}"
    return g(path(shape, fill=paint),
             path(f"M{CAP - 8} {mid - 3} H{SEG_W - (CAP - 8 if rounded_right else -2)}", stroke=core,
                  stroke_width=5, stroke_linecap="round", opacity=0.7),
             path(edge, fill="none", stroke=rim, stroke_width=THIN, stroke_linejoin="round"))


def segment(word):
    doc = Doc(SEG_W, SEG_H)
    return doc.add(ribbon(doc, CANDIES[word], rounded_right=False))


def live_segment():
    """White and grey so that tinting it keeps the shading."""
    doc = Doc(SEG_W, SEG_H)
    return doc.add(ribbon(doc, ("#ffffff", "#f2f2f6", "#c9c7d6"), rounded_right=True, rim="#a9a6bb"))


def disco_segment():
    doc = Doc(SEG_W, SEG_H)
    band = doc.linear([(i / 6, hsl(i * 60, 95, 62)) for i in range(7)], 0, 0, 1, 0)
    top, bottom = 10, SEG_H - 10
    ry = (bottom - top) / 2
    shape = (f"M{CAP} {top} H{SEG_W - CAP} A{CAP - 3} {ry} 0 0 1 {SEG_W - CAP} {bottom} H{CAP} "
             f"A{CAP - 3} {ry} 0 0 1 {CAP} {top} Z")
    sheen = doc.linear([(0, INK, 0.25), (0.35, WHITE, 0), (0.5, WHITE, 0.8), (0.65, WHITE, 0), (1, INK, 0.25)])
    doc.add(path(shape, fill=band), path(shape, fill=sheen),
            path(shape, fill="none", stroke=INK, stroke_width=THIN),
            *[path(sparkle(x, SEG_H / 2, 6), fill=WHITE) for x in (40, 72, 100)])
    return doc


def flying_candy():
    """A small wrapped sweet with a swirl: the score's flying candy."""
    doc = Doc(112, 64)
    cx, cy = 56, 32
    wrap = doc.linear([(0, "#fff6b0"), (1, "#ffb347")])
    ends = [path(f"M{cx - 18} {cy} L{cx - 50} {cy - 20} Q{cx - 42} {cy} {cx - 50} {cy + 20} Z"),
            path(f"M{cx + 18} {cy} L{cx + 50} {cy - 20} Q{cx + 42} {cy} {cx + 50} {cy + 20} Z")]
    doc.add(outlined(*ends, paint=wrap, width=THIN))
    doc.add(circle(cx, cy, 24, fill=ball_paint(doc, CANDIES["pink"]), stroke=INK, stroke_width=THIN))
    swirl = " ".join(path(arc(cx, cy, rr, a, a + 200), fill="none", stroke=WHITE, stroke_width=4,
                          stroke_linecap="round", opacity=0.85) for rr, a in ((15, 200), (8, 20)))
    doc.add(swirl, gloss(doc, cx, cy, 22, 0.9))
    return doc


def sparkle_picture():
    doc = Doc(64, 64)
    doc.add(circle(32, 32, 18, fill=doc.radial([(0, WHITE, 0.8), (1, WHITE, 0)])),
            path(sparkle(32, 32, 30, 0.16), fill=WHITE))
    return doc


def glow_picture():
    doc = Doc(220, 220)
    doc.add(circle(110, 110, 108, fill=doc.radial([(0.6, WHITE, 0), (0.72, WHITE, 0.85), (1, WHITE, 0)])))
    return doc


def pictures():
    out = {}
    for word in CANDY_WORDS:
        out[f"pic/candy/candy_{word}.png"] = candy_body(word)
        out[f"pic/candy/candy_{word}_mh.png"] = candy_body(word, bright=True)
        out[f"pic/candy/candy_{word}1.png"] = segment(word)
    out["pic/candy/candy_tiao.png"] = live_segment()
    out["pic/candy/candy_disco_cap111.png"] = disco_segment()
    out["pic/candy/candy_tm.png"] = flying_candy()
    out["pic/candy/candy_disco.png"] = disco_body()
    out["pic/candy/candy_disco_cap.png"] = disco_body(pressed=True)
    out["pic/candy/candy_rage.png"] = rage_body()
    out["pic/candy/candy_sparkle.png"] = sparkle_picture()
    out["pic/candy/candy_glow.png"] = glow_picture()
    return out
