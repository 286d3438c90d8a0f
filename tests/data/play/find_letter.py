# Reads a 1300 x 621 play screenshot and prints, in design coordinates (x2, origin bottom-left), the middle of the
# biggest white glyph on the board: a letter candy's letter.
import sys
from png import load
w, h, bpp, rows = load(sys.argv[1])
cells = set()
for y in range(80, h - 95, 2):
    for x in range(0, w, 2):
        r = rows[y]
        if r[x*bpp] > 235 and r[x*bpp+1] > 235 and r[x*bpp+2] > 235: cells.add((x, y))
seen = set(); best = []
for start in cells:
    if start in seen: continue
    stack = [start]; seen.add(start); pts = []
    while stack:
        p = stack.pop(); pts.append(p)
        for dx, dy in ((2, 0), (-2, 0), (0, 2), (0, -2)):
            q = (p[0] + dx, p[1] + dy)
            if q in cells and q not in seen: seen.add(q); stack.append(q)
    if len(pts) > len(best): best = pts
cx = sum(p[0] for p in best) / len(best); cy = sum(p[1] for p in best) / len(best)
print(f"{cx * 2:.0f} {(h - cy) * 2:.0f}")
