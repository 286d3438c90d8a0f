# Reads a 1300 x 621 play screenshot, finds candy blobs by colour and prints the closest same-colour pair in
# design coordinates (x2, origin bottom-left).
import sys, math
from candies import blobs as find
def kind(c):
    r, g, b = c
    if r > 170 and g < 70 and b < 80: return 'red'
    if b > 170 and r < 110 and g > 120: return 'blue'
    if r > 200 and g > 100 and g < 170 and b > 150: return 'pink'
    return None
blobs = find(sys.argv[1], kind, step=4, least=41, top=90, bottom=100)
best = None
for i, a in enumerate(blobs):
    for b in blobs[i+1:]:
        if a[0] != b[0]: continue
        d = math.hypot(a[1]-b[1], a[2]-b[2])
        if d < 170: continue
        # nothing else near the segment
        clear = all(o is a or o is b or abs((b[1]-a[1])*(a[2]-o[2]) - (a[1]-o[1])*(b[2]-a[2])) / d > 160
                    or not (min(a[1],b[1]) - 80 < o[1] < max(a[1],b[1]) + 80 and min(a[2],b[2]) - 80 < o[2] < max(a[2],b[2]) + 80)
                    for o in blobs)
        if clear and (best is None or d < best[0]): best = (d, a, b)
for bl in blobs: print('#', bl, file=sys.stderr)
d, a, b = best
print(int(a[1]), int(a[2]), int(b[1]), int(b[2]))
