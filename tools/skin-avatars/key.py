"""Turns the flat backdrop of a portrait screenshot transparent (with a soft edge)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import png  # noqa: E402

w, h, rows = png.read(sys.argv[1])
backdrop = rows[0][0:3]
out = []
for row in rows:
    line = bytearray(row)
    for x in range(w):
        d = sum(abs(line[x * 4 + i] - backdrop[i]) for i in range(3))
        if d < 6:
            line[x * 4 + 3] = 0
        elif d < 60:
            line[x * 4 + 3] = min(255, int(255 * (d - 6) / 54))
    out.append(bytes(line))
png.write(sys.argv[2], w, h, out)
