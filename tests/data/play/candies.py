# Finds candies in a 1300 x 621 play screenshot by colour: blobs of pixels that `kind` names alike.
from png import load

def blobs(path, kind, step, least, top=0, bottom=0):
    """(kind, x, y, cells) per blob of at least `least` cells, x and y in design coordinates (x2, origin
    bottom-left); rows `top` to the height less `bottom` are searched, every `step` pixels."""
    w, h, bpp, rows = load(path)
    cells = {}
    for y in range(top, h - bottom, step):
        for x in range(0, w, step):
            r = rows[y]
            k = kind((r[x*bpp], r[x*bpp+1], r[x*bpp+2]))
            if k: cells[(x, y)] = k
    seen = set(); found = []
    for start, k in cells.items():
        if start in seen: continue
        stack = [start]; seen.add(start); pts = []
        while stack:
            p = stack.pop(); pts.append(p)
            for dx, dy in ((step, 0), (-step, 0), (0, step), (0, -step)):
                q = (p[0] + dx, p[1] + dy)
                if q in cells and q not in seen and cells[q] == k: seen.add(q); stack.append(q)
        if len(pts) >= least:
            cx = sum(p[0] for p in pts) / len(pts); cy = sum(p[1] for p in pts) / len(pts)
            found.append((k, cx * 2, (h - cy) * 2, len(pts)))
    return found
