"""Layout pictures: buttons in three states, dialog cards, strips, switches, check boxes, the loading bar."""
from shapes import glossy_ball, plate, shadow
from style import BUTTONS, CANDIES, CREAM, GREY, INK, OUTLINE, PANEL_HEADER, PLATE, RADIUS, THIN, WHITE, shade
from svg import Doc, circle, ellipse, g, path, rect

LIP = 12      # how far a button's face stands above its base
PRESS = 8     # how far a pressed face sinks

WIDE = (400, 140)
ROUND = 140


def _state_colours(colours, state):
    if state == "disabled":
        return GREY
    if state == "pressed":
        return shade(colours, 0.18)
    return colours


def wide_button(colours, state):
    w, h = WIDE
    doc = Doc(w, h)
    c = _state_colours(colours, state)
    face_h = h - LIP - 2 * 4
    drop = PRESS if state == "pressed" else 0
    doc.add(rect(4 + OUTLINE / 2, 4 + LIP + OUTLINE / 2, w - 8 - OUTLINE, face_h - OUTLINE, RADIUS, fill=c[2],
                 stroke=INK, stroke_width=OUTLINE))
    doc.add(plate(doc, 4, 4 + drop, w - 8, face_h, c))
    return doc


ICONS = {
    "pause": lambda c: path(f"M{c - 12} {c - 20} V{c + 20} M{c + 12} {c - 20} V{c + 20}"),
    "close": lambda c: path(f"M{c - 18} {c - 18} L{c + 18} {c + 18} M{c + 18} {c - 18} L{c - 18} {c + 18}"),
    "play": lambda c: path(f"M{c - 12} {c - 22} L{c + 20} {c} L{c - 12} {c + 22} Z"),
    "back": lambda c: path(f"M{c + 6} {c - 22} L{c - 16} {c} L{c + 6} {c + 22} M{c - 14} {c} H{c + 20}"),
    "home": lambda c: path(f"M{c - 24} {c - 2} L{c} {c - 24} L{c + 24} {c - 2} M{c - 15} {c - 8} V{c + 22} "
                           f"H{c + 15} V{c - 8}"),
    "replay": lambda c: path(f"M{c + 20} {c - 4} A20 20 0 1 0 {c + 12} {c + 15} M{c + 21} {c - 22} V{c - 3} "
                             f"H{c + 2}"),
    "help": lambda c: path(f"M{c - 13} {c - 12} C{c - 13} {c - 24} {c + 13} {c - 26} {c + 13} {c - 10} "
                           f"C{c + 13} {c} {c} {c} {c} {c + 8} M{c} {c + 22} V{c + 22.1}"),
    "check": lambda c: path(f"M{c - 20} {c + 2} L{c - 6} {c + 16} L{c + 20} {c - 14}"),
    "plus": lambda c: path(f"M{c} {c - 20} V{c + 20} M{c - 20} {c} H{c + 20}"),
    "minus": lambda c: path(f"M{c - 20} {c} H{c + 20}"),
    "music": lambda c: g(path(f"M{c - 8} {c + 14} V{c - 18} L{c + 18} {c - 24} V{c + 8}", fill="none"),
                         ellipse(c - 15, c + 15, 9, 7.5), ellipse(c + 11, c + 9, 9, 7.5)),
    "sound": lambda c: path(f"M{c - 24} {c - 8} H{c - 12} L{c + 2} {c - 20} V{c + 20} L{c - 12} {c + 8} "
                            f"H{c - 24} Z M{c + 12} {c - 10} Q{c + 20} {c} {c + 12} {c + 10}"),
    "skip": lambda c: path(f"M{c - 24} {c - 18} L{c - 4} {c} L{c - 24} {c + 18} Z M{c - 2} {c - 18} L{c + 18} {c} "
                           f"L{c - 2} {c + 18} Z M{c + 24} {c - 18} V{c + 18}"),
    "settings": None,
}


def gear(c):
    import math
    pts = []
    for i in range(16):
        r = 26 if i % 2 == 0 else 19
        a = math.radians(i * 22.5 - 11.25)
        b = math.radians(i * 22.5 + 11.25)
        pts += [(c + r * math.cos(a), c + r * math.sin(a)), (c + r * math.cos(b), c + r * math.sin(b))]
    d = "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in pts) + " Z"
    return g(path(d, fill=WHITE, stroke=INK, stroke_width=THIN, stroke_linejoin="round"),
             circle(c, c, 8, fill=INK))


def icon(name, c):
    """A white icon with the ink rim, drawn with the icon pen."""
    if name == "settings":
        return gear(c)
    shape = ICONS[name](c)
    solid = name in ("play", "sound", "music", "skip")
    pen = dict(stroke_linecap="round", stroke_linejoin="round")
    return g(g(shape, stroke=INK, stroke_width=12 + 2 * THIN, fill=INK if solid else "none", **pen),
             g(shape, stroke=WHITE, stroke_width=12, fill=WHITE if solid else "none", **pen))


def round_button(colours, state, name=None):
    doc = Doc(ROUND, ROUND)
    c = _state_colours(colours, state)
    r = (ROUND - LIP) / 2 - 3
    cx = ROUND / 2
    cy = r + 3
    drop = PRESS if state == "pressed" else 0
    doc.add(circle(cx, cy + LIP, r - OUTLINE / 2, fill=c[2], stroke=INK, stroke_width=OUTLINE))
    doc.add(glossy_ball(doc, cx, cy + drop, r, c, 0.8))
    if name:
        doc.add(g(icon(name, 0), transform=f"translate({cx} {cy + drop})",
                  opacity=0.75 if state == "disabled" else None))
    return doc


def card(header=True):
    """A dialog card: cream body, rounded corners, a coloured header band (nine-slice: 48 / 48 / 140 / 56)."""
    w, h = 640, 520
    doc = Doc(w, h)
    doc.add(rect(10, 18, w - 20, h - 20, RADIUS * 1.5, fill=INK, opacity=0.3, filter=doc.blur(5, 0.1)))
    inset = OUTLINE / 2
    body = doc.linear([(0, CREAM), (1, "#ffe9cf")])
    doc.add(rect(inset, inset, w - OUTLINE, h - 12 - OUTLINE, RADIUS * 1.5, fill=body, stroke=INK,
                 stroke_width=OUTLINE))
    if header:
        band_h = 116
        light, base, dark = PANEL_HEADER
        band = doc.linear([(0, light), (0.5, base), (1, dark)])
        clip = doc.clip(rect(OUTLINE, OUTLINE, w - 2 * OUTLINE, h - 12 - 2 * OUTLINE, RADIUS * 1.5 - OUTLINE))
        doc.add(g(rect(0, 0, w, band_h, fill=band),
                  rect(OUTLINE + 8, OUTLINE + 6, w - 2 * OUTLINE - 16, 36, 18, fill=WHITE, opacity=0.35),
                  path(f"M0 {band_h} H{w}", stroke=INK, stroke_width=OUTLINE),
                  path(f"M0 {band_h + 10} H{w}", stroke=PANEL_HEADER[0], stroke_width=4, opacity=0.6),
                  clip_path=clip))
    else:
        doc.add(rect(OUTLINE + 8, OUTLINE + 6, w - 2 * OUTLINE - 16, 30, 15, fill=WHITE, opacity=0.6))
    return doc


STRIPS = {
    "white": ("#ffffff", "#fbf6ff", "#d9d1ea"),
    "blue": BUTTONS["blue"],
    "red": BUTTONS["red"],
    "yellow": ("#fff6b0", "#ffd93a", "#d99a00"),
    "green": BUTTONS["green"],
    "dark": ("#5a4a72", "#3a2c50", "#24183a"),
}


def strip(colours):
    """A rounded row strip (nine-slice, margins 40)."""
    doc = Doc(160, 96)
    return doc.add(plate(doc, 0, 0, 160, 96, colours))


def switch_track(on):
    doc = Doc(176, 88)
    colours = BUTTONS["green"] if on else GREY
    light, base, dark = colours
    paint = doc.linear([(0, dark), (0.6, base), (1, light)])
    doc.add(rect(3, 3, 170, 82, 41, fill=paint, stroke=INK, stroke_width=OUTLINE),
            rect(12, 50, 152, 24, 12, fill=WHITE, opacity=0.18))
    return doc


def switch_knob():
    doc = Doc(80, 80)
    doc.add(shadow(doc, 40, 70, 26, 5), glossy_ball(doc, 40, 38, 36, ("#ffffff", "#f6f2ff", "#cfc8e2"), 0.9))
    return doc


def check_box(mark):
    doc = Doc(80, 80)
    if not mark:
        doc.add(rect(5, 5, 70, 70, 18, fill=doc.linear([(0, "#ece7f6"), (1, WHITE)]), stroke=INK,
                     stroke_width=OUTLINE))
        return doc
    tick = path("M18 40 L34 56 L66 18")
    doc.add(g(tick, fill="none", stroke=INK, stroke_width=14 + 2 * OUTLINE, stroke_linecap="round",
              stroke_linejoin="round"),
            g(tick, fill="none", stroke=BUTTONS["green"][1], stroke_width=14, stroke_linecap="round",
              stroke_linejoin="round"))
    return doc


def loading_track():
    doc = Doc(880, 72)
    doc.add(rect(3, 3, 874, 66, 33, fill=PLATE, fill_opacity=0.6, stroke=INK, stroke_width=OUTLINE),
            rect(14, 40, 852, 18, 9, fill=WHITE, opacity=0.12))
    return doc


def loading_fill():
    """The bar the loading widget reveals from the left: candy stripes with a sheen."""
    w, h = 840, 40
    doc = Doc(w, h)
    stripes = "".join(f"M{x} {h} L{x + 20} 0 H{x + 40} L{x + 20} {h} Z " for x in range(-40, w + 40, 40))
    clip = doc.clip(rect(0, 0, w, h, h / 2))
    doc.add(g(rect(0, 0, w, h, fill=CANDIES["pink"][1]), path(stripes, fill=WHITE, opacity=0.45),
              rect(0, 0, w, h, fill=doc.linear([(0, WHITE, 0.6), (0.45, WHITE, 0), (1, INK, 0.25)])),
              clip_path=clip))
    return doc


def loading_dot():
    """The little candy that rides the loading bar."""
    doc = Doc(64, 64)
    doc.add(glossy_ball(doc, 32, 32, 28, CANDIES["yellow"], 0.9),
            circle(24, 32, 3.2, fill=INK), circle(40, 32, 3.2, fill=INK),
            path("M26 40 Q32 46 38 40", fill="none", stroke=INK, stroke_width=3, stroke_linecap="round"))
    return doc


def divider():
    doc = Doc(400, 16)
    doc.add(rect(4, 4, 392, 8, 4, fill=doc.linear([(0, "#e7c9a8", 0), (0.2, "#e7c9a8"), (0.8, "#e7c9a8"),
                                                     (1, "#e7c9a8", 0)], 0, 0, 1, 0)))
    return doc


def guide_circle():
    """A glowing ring to circle what a hint points at."""
    doc = Doc(240, 240)
    doc.add(circle(120, 120, 104, fill="none", stroke=WHITE, stroke_width=18, opacity=0.35, filter=doc.blur(6)),
            circle(120, 120, 104, fill="none", stroke="#fff3a0", stroke_width=8, stroke_dasharray="24 14",
                   stroke_linecap="round"))
    return doc


def pictures():
    out = {}
    states = ("normal", "pressed", "disabled")
    for colour in ("green", "orange", "blue", "red"):
        for state in states:
            out[f"pic/ui/btn_{colour}_{state}.png"] = wide_button(BUTTONS[colour], state)
    for state in states:
        out[f"pic/ui/btn_round_{state}.png"] = round_button(BUTTONS["blue"], state)
        for name in ICONS:
            colours = BUTTONS["red"] if name == "close" else BUTTONS["green"] if name == "check" else BUTTONS["blue"]
            out[f"pic/ui/btn_{name}_{state}.png"] = round_button(colours, state, name)
    out["pic/ui/panel_card.png"] = card()
    out["pic/ui/panel_plain.png"] = card(header=False)
    for name, colours in STRIPS.items():
        out[f"pic/ui/strip_{name}.png"] = strip(colours)
    out["pic/ui/switch_on.png"] = switch_track(True)
    out["pic/ui/switch_off.png"] = switch_track(False)
    out["pic/ui/switch_knob.png"] = switch_knob()
    out["pic/ui/check_box.png"] = check_box(False)
    out["pic/ui/check_mark.png"] = check_box(True)
    out["pic/ui/loading_track.png"] = loading_track()
    out["pic/ui/loading_fill.png"] = loading_fill()
    out["pic/ui/loading_dot.png"] = loading_dot()
    out["pic/ui/divider.png"] = divider()
    out["pic/ui/guide_circle.png"] = guide_circle()
    return out
