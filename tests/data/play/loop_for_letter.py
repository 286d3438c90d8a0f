# Reads a 1300 x 621 screenshot of a stage-1 board (grapes and blue candies), taken the frame before a shock
# freezes it, and prints from START_FRAME the input-script lines of a loop through same-coloured candies around
# enough others for a letter candy (chain and enclosed together ten or more, or seven enclosed):
#   loop_for_letter.py SHOT.png START_FRAME
import sys, math, itertools
from candies import blobs as find
start = int(sys.argv[2])
def kind(c):
    r, g, b = c
    if b > 200 and b - g > 85 and g < 150: return 'purple'
    if b > 215 and g > 140 and b - r > 70 and g - r > 30: return 'blue'
    return None
blobs = find(sys.argv[1], kind, step=3, least=121)
def inside(pt, poly):
    x, y = pt; c = False
    for (ax, ay), (bx, by) in zip(poly, poly[1:] + poly[:1]):
        if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax: c = not c
    return c
# A candy joins a chain only while it is the one candy on the segment to the finger: no other candy may lie near
# a side of the loop.
def onseg(o, a, b):
    return math.dist(o, a) + math.dist(o, b) - math.dist(a, b)
best = None
pos = [(b[1], b[2]) for b in blobs]
for colour in ('purple', 'blue'):
    # Chain candies well inside the field: not under the HUD at the top or the item bar.
    cand = [i for i, b in enumerate(blobs) if b[0] == colour and 150 < b[2] < 1080 and 120 < b[1] < 2480
            and not (950 < b[1] < 1650 and b[2] < 260)]
    for k in (3, 4, 5, 6):
        for combo in itertools.combinations(cand, k):
            cx = sum(pos[i][0] for i in combo) / k; cy = sum(pos[i][1] for i in combo) / k
            order = sorted(combo, key=lambda i: math.atan2(pos[i][1] - cy, pos[i][0] - cx))
            poly = [pos[i] for i in order]
            ok = True
            for a, b in zip(order, order[1:] + order[:1]):
                if math.dist(pos[a], pos[b]) < 200: ok = False; break
                for o in range(len(pos)):
                    if o in (a, b): continue
                    if onseg(pos[o], pos[a], pos[b]) < 30: ok = False; break
                if not ok: break
            if not ok: continue
            enclosed = sum(1 for o in range(len(pos)) if o not in combo and inside(pos[o], poly))
            if enclosed >= 7 or k + enclosed >= 10:
                score = (k + enclosed, -k)
                if best is None or score > best[0]: best = (score, order, enclosed)
if not best: sys.exit('no loop found')
order = best[1]
print('#', 'loop of', len(order), 'around', best[2], file=sys.stderr)
pts = [pos[i] for i in order] + [pos[order[0]]]
f = start
print(f"{f} down {pts[0][0]:.0f} {pts[0][1]:.0f}"); f += 1
for (ax, ay), (bx, by) in zip(pts, pts[1:]):
    for i in range(1, 9):
        print(f"{f} move {ax+(bx-ax)*i/8:.0f} {ay+(by-ay)*i/8:.0f}"); f += 1
print(f"{f+1} up {pts[-1][0]:.0f} {pts[-1][1]:.0f}")
