"""A tiny SVG writer: elements as strings, one document per picture."""


def num(v):
    """Compact number text: at most two decimals, no trailing zeros."""
    if isinstance(v, str):
        return v
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def el(tag, *children, **attrs):
    """One element. Attribute names use _ for - (stroke_width), a trailing _ escapes keywords (class_)."""
    parts = [tag]
    for key, value in attrs.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        if name == "href":
            name = "xlink:href"
        parts.append(f'{name}="{num(value)}"')
    head = " ".join(parts)
    body = "".join(c for c in children if c)
    return f"<{head}>{body}</{tag}>" if body else f"<{head}/>"


def g(*children, **attrs):
    return el("g", *children, **attrs)


def path(d, **attrs):
    return el("path", d=d, **attrs)


def circle(cx, cy, r, **attrs):
    return el("circle", cx=cx, cy=cy, r=r, **attrs)


def ellipse(cx, cy, rx, ry, **attrs):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **attrs)


def rect(x, y, w, h, rx=0, **attrs):
    return el("rect", x=x, y=y, width=w, height=h, rx=rx or None, **attrs)


class Doc:
    """One picture: its pixel size, its definitions and its drawing, in painting order."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.body = []
        self._ids = 0

    def uid(self, prefix):
        self._ids += 1
        return f"{prefix}{self._ids}"

    def add(self, *elements):
        self.body.extend(e for e in elements if e)
        return self

    def _stops(self, stops):
        out = []
        for stop in stops:
            offset, colour = stop[0], stop[1]
            opacity = stop[2] if len(stop) > 2 else None
            out.append(el("stop", offset=offset, stop_color=colour, stop_opacity=opacity))
        return out

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, user=None):
        """A linear gradient; user=(x1, y1, x2, y2) places it in user space instead of the bounding box."""
        ident = self.uid("l")
        if user:
            x1, y1, x2, y2 = user
        self.defs.append(el("linearGradient", *self._stops(stops), id=ident, x1=x1, y1=y1, x2=x2, y2=y2,
                            gradientUnits="userSpaceOnUse" if user else None))
        return f"url(#{ident})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        ident = self.uid("r")
        self.defs.append(el("radialGradient", *self._stops(stops), id=ident, cx=cx, cy=cy, r=r, fx=fx, fy=fy,
                            gradientUnits="userSpaceOnUse" if user else None))
        return f"url(#{ident})"

    def blur(self, deviation, margin=0.5):
        ident = self.uid("f")
        box = f"{-margin}"
        self.defs.append(el("filter", el("feGaussianBlur", stdDeviation=deviation), id=ident, x=box, y=box,
                            width=1 + 2 * margin, height=1 + 2 * margin))
        return f"url(#{ident})"

    def clip(self, *shapes):
        ident = self.uid("c")
        self.defs.append(el("clipPath", *shapes, id=ident))
        return f"url(#{ident})"

    def text(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                f'width="{self.width}" height="{self.height}" viewBox="0 0 {self.width} {self.height}">')
        lines = [head]
        if self.defs:
            lines.append("<defs>")
            lines.extend(self.defs)
            lines.append("</defs>")
        lines.extend(self.body)
        lines.append("</svg>")
        return "\n".join(lines) + "\n"
