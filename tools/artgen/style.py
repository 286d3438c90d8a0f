"""The one palette, outline weight and corner radius every picture is drawn with."""

# Dark plum: every outline, every face feature, every text rim.
INK = "#3d2352"
WHITE = "#ffffff"
CREAM = "#fff7ea"
BLUSH = "#ff6f91"
GOLD = ("#fff3a0", "#ffc928", "#d98a00")          # light, base, dark
GREY = ("#eceaf2", "#b9b5c8", "#7d788f")
ICE = ("#f4fbff", "#bfe8ff", "#6fb7e6")

OUTLINE = 6        # pixels, at the 2208 x 1242 design size
THIN = 4           # the lighter line of small details (face features, ribbon rims)
RADIUS = 28        # corner radius of buttons, panels, strips and plates

# The candy body: a circle of radius 75 centred on its canvas.
CANDY_R = 75

# Candy colours by kind (light, base, dark); lightness steps apart as well as hue.
CANDIES = {
    "blue": ("#a8e6ff", "#3db5f5", "#1670c0"),
    "green": ("#c4f58a", "#63c93c", "#2b8424"),
    "eye": ("#ffffff", "#fff0d2", "#d8b47c"),
    "red": ("#ff9a94", "#ee3340", "#9b1026"),
    "pink": ("#ffe0f0", "#ff92c9", "#d94c98"),
    "yellow": ("#fffbc2", "#ffe23a", "#dc9d00"),
    "purple": ("#c9a0ff", "#8a4bd6", "#4f1c94"),
    "brown": ("#c99164", "#8c5430", "#4b2612"),
}
CANDY_WORDS = list(CANDIES)

RAGE = ("#ffd06a", "#ff5a1f", "#9e0f0f")

# Button and badge colours (light, base, dark).
BUTTONS = {
    "green": ("#b5f27a", "#56c93a", "#2d8a22"),
    "orange": ("#ffd27a", "#ff9c24", "#c25a00"),
    "blue": ("#9fe0ff", "#36a6f2", "#1663b0"),
    "red": ("#ff9d9d", "#f0454f", "#a11a2b"),
}
PANEL_HEADER = ("#ffb3d6", "#ff6fae", "#d63a82")
PLATE = "#2a1a3d"  # the dark translucent heads-up plates


def hsl(h, s, l):
    """CSS hsl() text; h in degrees, s and l in 0..100."""
    return f"hsl({h % 360:.0f},{s:.0f}%,{l:.0f}%)"


def mix(a, b, t):
    """Blend two #rrggbb colours, t = 0 gives a."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def shade(colours, t):
    """A (light, base, dark) triple blended toward ink (t > 0) or white (t < 0)."""
    target = INK if t > 0 else WHITE
    return tuple(mix(c, target, abs(t)) for c in colours)

