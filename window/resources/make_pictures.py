#!/usr/bin/python3
"""Draws the window icon (16, 32 and 48 pixels: a small window holding an arrow
pointer and an hourglass, 16 colours with transparency), the 24 × 24 emblem,
the folder list's closed and open folders (16 and 32 pixels), and the cursors the README's pictures show (docs/cursors: an arrow and four
frames of a turning hourglass, 32 × 32, 16 colours with a transparency mask).
Run from this folder: ./make_pictures.py  (needs python3-pil and icoutils)
"""
import math
import subprocess
import tempfile
from pathlib import Path

from PIL import Image, ImageDraw

CURSORS = Path(__file__).resolve().parents[2] / "docs" / "cursors"

NAVY, WHITE, BLACK, SAND, GREY, BLUE = (0, 0, 128), (255, 255, 255), (0, 0, 0), (192, 160, 64), (192, 192, 192), (0, 96, 208)


def icon(size):
    s = size / 48.0
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    p = lambda *xy: [round(v * s) for v in xy]
    # The window: a frame, a blue title bar and a white client area.
    d.rectangle(p(2, 4, 45, 43), fill=GREY, outline=BLACK)
    d.rectangle(p(4, 6, 43, 12), fill=NAVY)
    d.rectangle(p(5, 14, 42, 41), fill=WHITE)
    # The arrow pointer on the left.
    arrow = [(8, 17), (8, 35), (12, 31), (15, 38), (18, 37), (15, 30), (21, 30)]
    d.polygon([tuple(p(x, y)) for x, y in arrow], fill=WHITE, outline=BLACK)
    # The hourglass on the right.
    d.polygon([tuple(p(x, y)) for x, y in [(26, 17), (39, 17), (32.5, 28), (39, 39), (26, 39), (32.5, 28)]],
              fill=SAND, outline=BLACK)
    d.line(p(25, 17, 40, 17), fill=BLACK, width=max(1, round(2 * s)))
    d.line(p(25, 39, 40, 39), fill=BLACK, width=max(1, round(2 * s)))
    # Sixteen colours with a transparency mask.
    alpha = img.getchannel("A").point(lambda a: 255 if a > 127 else 0)
    img = img.convert("RGB").quantize(colors=15).convert("RGBA")
    img.putalpha(alpha)
    return img


def emblem():
    img = Image.new("RGB", (24, 24), (212, 212, 212))
    d = ImageDraw.Draw(img)
    d.ellipse((3, 3, 20, 20), fill=BLUE, outline=NAVY)
    d.polygon([(9, 7), (9, 17), (12, 14), (14, 18), (16, 17), (14, 13), (17, 13)], fill=WHITE, outline=BLACK)
    return img


def folder(size, open_):
    """A folder in the classic colours, closed or open, on a grid of 16 units."""
    brown, yellow, shade, light = (128, 96, 0), (255, 224, 112), (224, 176, 48), (255, 240, 176)
    s = size // 16
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    # The unit square (x, y) covers pixels x*s to x*s + s - 1 on each axis.
    box = lambda x0, y0, x1, y1: (x0 * s, y0 * s, x1 * s + s - 1, y1 * s + s - 1)
    corner = lambda x, y: (x * s + (s - 1) * (x > 8), y * s + (s - 1) * (y > 8))
    # The tab, then the back of the folder.
    d.rectangle(box(1, 2, 6, 4), fill=shade, outline=brown, width=s)
    d.rectangle(box(1, 4, 14, 13), fill=shade if open_ else yellow, outline=brown, width=s)
    if open_:
        # The front leans forward, showing the inside at the top.
        d.polygon([corner(4, 7), corner(15, 7), corner(13, 13), corner(1, 13)],
                  fill=yellow, outline=brown, width=s)
    else:
        d.rectangle(box(2, 5, 13, 5), fill=light)
    return img


def sixteen_colours(img):
    """Sixteen colours with a transparency mask, as cursors of old have them."""
    alpha = img.getchannel("A").point(lambda a: 255 if a > 127 else 0)
    img = img.convert("RGB").quantize(colors=15).convert("RGBA")
    img.putalpha(alpha)
    return img


def arrow_cursor():
    img = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.polygon([(0, 0), (0, 21), (5, 16), (9, 25), (12, 24), (8, 15), (15, 15)],
              fill=WHITE, outline=BLACK)
    return sixteen_colours(img)


def hourglass_cursor(turn):
    """The hourglass turned by `turn` quarter turns' halves (45 degrees each)."""
    img = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    a = math.radians(45 * turn)

    def at(x, y):  # around the centre
        x, y = x - 15.5, y - 15.5
        return (15.5 + x * math.cos(a) - y * math.sin(a), 15.5 + x * math.sin(a) + y * math.cos(a))

    glass = [(8, 4), (23, 4), (16, 15.5), (23, 27), (8, 27), (15, 15.5)]
    d.polygon([at(*p) for p in glass], fill=(224, 240, 255), outline=BLACK)
    # The sand: the upper half empties as the glass turns over.
    d.polygon([at(*p) for p in [(10, 6), (21, 6), (16, 14), (15, 14)]], fill=SAND)
    d.polygon([at(*p) for p in [(15, 19), (16, 19), (22, 26), (9, 26)]], fill=SAND)
    for y in (4, 27):
        d.line([at(6, y), at(25, y)], fill=NAVY, width=3)
    return sixteen_colours(img)


def write_cursor(img, hotspot, path):
    with tempfile.TemporaryDirectory() as tmp:
        png = Path(tmp) / "frame.png"
        img.save(png)
        subprocess.run(["icotool", "-c", "--cursor", "-b", "4", f"--hotspot-x={hotspot[0]}",
                        f"--hotspot-y={hotspot[1]}", "-o", str(path), str(png)], check=True)


for size in (16, 32, 48):
    icon(size).save(f"icon-{size}.png")
emblem().save("emblem.png")
for size in (16, 32):
    folder(size, False).save(f"folder-closed-{size}.png")
    folder(size, True).save(f"folder-open-{size}.png")
CURSORS.mkdir(parents=True, exist_ok=True)
write_cursor(arrow_cursor(), (0, 0), CURSORS / "arrow.cur")
for turn in range(4):
    write_cursor(hourglass_cursor(turn), (15, 15), CURSORS / f"hourglass-{turn + 1}.cur")
