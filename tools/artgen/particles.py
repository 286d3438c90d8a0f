"""White particle textures; a particle file tints them with its own colours."""
from shapes import sparkle
from style import WHITE
from svg import Doc, circle, g, path


def soft_dot():
    doc = Doc(64, 64)
    return doc.add(circle(32, 32, 31, fill=doc.radial([(0, WHITE, 1), (0.35, WHITE, 0.8), (1, WHITE, 0)])))


def glint():
    doc = Doc(64, 64)
    return doc.add(circle(32, 32, 16, fill=doc.radial([(0, WHITE, 0.9), (1, WHITE, 0)])),
                   path(sparkle(32, 32, 30, 0.18), fill=WHITE))


def snowflake():
    doc = Doc(64, 64)
    arms = []
    for i in range(6):
        a = i * 60
        arms.append(g(path("M0 0 V-26 M0 -14 L-7 -21 M0 -14 L7 -21 M0 -22 L-4 -27 M0 -22 L4 -27"),
                      transform=f"rotate({a})"))
    return doc.add(g(*arms, transform="translate(32 32)", fill="none", stroke=WHITE, stroke_width=4,
                     stroke_linecap="round"))


def flame():
    """A soft teardrop that rises: the rage look's embers and flames."""
    doc = Doc(64, 64)
    paint = doc.radial([(0, WHITE, 1), (0.6, WHITE, 0.7), (1, WHITE, 0)], cy=0.62, fy=0.7)
    return doc.add(path("M32 4 C40 20 54 30 54 42 C54 54 44 62 32 62 C20 62 10 54 10 42 C10 30 24 20 32 4 Z",
                        fill=paint))


def pictures():
    return {"particle/dot.png": soft_dot(), "particle/star.png": glint(), "particle/snow.png": snowflake(),
            "particle/flame.png": flame()}
