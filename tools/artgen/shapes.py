"""Shapes several pictures share: the glossy ball, gloss, shadow, stars, plates and the outline rule."""
import math

from style import INK, OUTLINE, RADIUS, WHITE
from svg import circle, ellipse, g, num, path, rect


def outlined(*shapes, paint, width=OUTLINE, ink=INK):
    """Paints unpainted shapes with one outline around their union: the ink pass, then the fill pass."""
    return g(g(*shapes, fill=ink, stroke=ink, stroke_width=2 * width, stroke_linejoin="round"),
             g(*shapes, fill=paint))


def ball_paint(doc, colours):
    """The glossy radial paint of a ball: light at the top left, the base, a darker rim."""
    light, base, dark = colours
    return doc.radial([(0, light), (0.5, base), (0.86, base), (1, dark)], cx=0.5, cy=0.5, r=0.5,
                      fx=0.36, fy=0.3)


def gloss(doc, cx, cy, r, strength=0.9):
    """The soft white highlight at the top left of anything round, plus a glint and a rim light."""
    paint = doc.linear([(0, WHITE, strength), (1, WHITE, 0)], 0, 0, 0.3, 1)
    return g(
        ellipse(cx - 0.3 * r, cy - 0.5 * r, 0.42 * r, 0.24 * r, fill=paint,
                transform=f"rotate(-28 {num(cx - 0.3 * r)} {num(cy - 0.5 * r)})"),
        circle(cx - 0.68 * r, cy - 0.14 * r, 0.08 * r, fill=WHITE, opacity=0.75 * strength),
        path(arc(cx, cy, 0.84 * r, 35, 80), fill="none", stroke=WHITE, stroke_width=0.07 * r,
             stroke_linecap="round", opacity=0.35 * strength),
    )


def shadow(doc, cx, cy, rx, ry, opacity=0.28):
    """The small soft shadow under a round thing."""
    return ellipse(cx, cy, rx, ry, fill=INK, opacity=opacity, filter=doc.blur(max(1.5, ry * 0.35)))


def arc(cx, cy, r, start, end):
    """An open arc path from angle start to end (degrees, clockwise from +x in picture space)."""
    a0, a1 = math.radians(start), math.radians(end)
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    large = 1 if (end - start) % 360 > 180 else 0
    return f"M{num(x0)} {num(y0)} A{num(r)} {num(r)} 0 {large} 1 {num(x1)} {num(y1)}"


def polar(cx, cy, r, degrees):
    a = math.radians(degrees)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def star(cx, cy, outer, inner, spikes=5, turn=-90):
    """A pointed star path."""
    pts = []
    for i in range(spikes * 2):
        r = outer if i % 2 == 0 else inner
        pts.append(polar(cx, cy, r, turn + i * 180 / spikes))
    return "M" + " L".join(f"{num(x)} {num(y)}" for x, y in pts) + " Z"


def sparkle(cx, cy, r, waist=0.22):
    """A four-point glint with curved sides."""
    w = r * waist
    return (f"M{num(cx)} {num(cy - r)} Q{num(cx + w)} {num(cy - w)} {num(cx + r)} {num(cy)} "
            f"Q{num(cx + w)} {num(cy + w)} {num(cx)} {num(cy + r)} Q{num(cx - w)} {num(cy + w)} "
            f"{num(cx - r)} {num(cy)} Q{num(cx - w)} {num(cy - w)} {num(cx)} {num(cy - r)} Z")


def heart(cx, cy, s):
    """A heart of about 2s across, its middle at (cx, cy)."""
    return (f"M{num(cx)} {num(cy + 0.9 * s)} C{num(cx - 1.4 * s)} {num(cy)} {num(cx - 1.1 * s)} "
            f"{num(cy - 1.1 * s)} {num(cx)} {num(cy - 0.45 * s)} C{num(cx + 1.1 * s)} {num(cy - 1.1 * s)} "
            f"{num(cx + 1.4 * s)} {num(cy)} {num(cx)} {num(cy + 0.9 * s)} Z")


def glossy_ball(doc, cx, cy, r, colours, shine=0.9, rim=OUTLINE):
    """The shared glossy ball: outlined disc in the ball paint, with gloss."""
    return g(circle(cx, cy, r - rim / 2, fill=ball_paint(doc, colours), stroke=INK, stroke_width=rim),
             gloss(doc, cx, cy, r - rim, shine))


def plate(doc, x, y, w, h, colours, radius=RADIUS, shine=True):
    """A rounded, outlined plate with a vertical light-to-dark paint and a soft top sheen."""
    light, base, dark = colours
    paint = doc.linear([(0, light), (0.45, base), (1, dark)])
    inset = OUTLINE / 2
    parts = [rect(x + inset, y + inset, w - OUTLINE, h - OUTLINE, radius, fill=paint, stroke=INK,
                  stroke_width=OUTLINE)]
    if shine:
        sheen = doc.linear([(0, WHITE, 0.55), (1, WHITE, 0)])
        # The sheen stays within the top corner band, so a nine-slice cut at radius + 12 never stretches it.
        parts.append(rect(x + OUTLINE + 4, y + OUTLINE + 3, w - 2 * OUTLINE - 8, min((h - 2 * OUTLINE) * 0.42, radius),
                          max(4, radius - OUTLINE - 4), fill=sheen))
    return g(*parts)
