#!/usr/bin/python3
"""Draws the window icon (16, 32 and 48 pixels: a small window holding an arrow
pointer and an hourglass, 16 colours with transparency) and the 24 × 24 emblem.
Run from this folder: ./make_pictures.py  (needs python3-pil)
"""
from PIL import Image, ImageDraw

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


for size in (16, 32, 48):
    icon(size).save(f"icon-{size}.png")
emblem().save("emblem.png")
