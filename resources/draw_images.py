#!/usr/bin/env python3
"""Draws the program's small XPM images.

Each picture is a few geometric layers sampled 5 x 5 times per pixel, so the
edges come out smooth; pixels that are mostly uncovered become the
transparent colour. The colour table of each image has a fixed size: when a
picture needs fewer colours the table is filled up with unused entries, when
it needs more its colours are coarsened until they fit.

Run from this folder: python3 draw_images.py
"""
import math

SAMPLES = 5
CHARS = [chr(c) for c in range(35, 127) if chr(c) != "\\"] + [" ", "!"]


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy or 1)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def in_triangle(px, py, tri):
    (ax, ay), (bx, by), (cx, cy) = tri
    d1 = (px - bx) * (ay - by) - (ax - bx) * (py - by)
    d2 = (px - cx) * (by - cy) - (bx - cx) * (py - cy)
    d3 = (px - ax) * (cy - ay) - (cx - ax) * (py - ay)
    return not ((d1 < 0 or d2 < 0 or d3 < 0) and (d1 > 0 or d2 > 0 or d3 > 0))


def tri_edge_dist(px, py, tri):
    return min(seg_dist(px, py, *tri[i], *tri[(i + 1) % 3]) for i in range(3))


def shade(colour, y, h, amount):
    """A soft top-to-bottom gradient: lighter above, darker below."""
    f = 1.0 + amount * (0.5 - y / h)
    return tuple(max(0, min(255, c * f)) for c in colour)


def exclamation(px, py, cx, top, bottom, dot, width):
    return seg_dist(px, py, cx, top, cx, bottom) < width / 2 or math.hypot(px - cx, py - dot) < width * 0.6


def warning_triangle(w, h, margin, outline, bar):
    tri = ((w / 2, margin), (w - margin, h - margin), (margin, h - margin))
    cx = w / 2

    def paint(px, py):
        if exclamation(px, py, cx, h * 0.36, h * 0.64, h * 0.77, bar):
            return (0, 0, 0)
        if in_triangle(px, py, tri):
            return (20, 20, 20) if tri_edge_dist(px, py, tri) < outline else shade((250, 214, 40), py, h, 0.3)
        if tri_edge_dist(px, py, tri) < outline / 2:
            return (20, 20, 20)
        return None
    return paint


def grey_mark(w, h):
    cx = w / 2

    def paint(px, py):
        d = seg_dist(px, py, cx, 3, cx, h - 4)
        if d < 4:
            g = 230 - 150 * (d / 4) - 60 * (py / h)
            return (g, g, g)
        return None
    return paint


def error_disc(w, h):
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - 1.5
    arm = r * 0.45

    def paint(px, py):
        d = math.hypot(px - cx, py - cy)
        if d > r:
            return None
        if seg_dist(px, py, cx - arm, cy - arm, cx + arm, cy + arm) < r * 0.13 or \
           seg_dist(px, py, cx - arm, cy + arm, cx + arm, cy - arm) < r * 0.13:
            return (255, 255, 255)
        edge = max(0.0, (d - r + 2) / 2)
        base = shade((215, 35, 35), py, h, 0.5)
        return tuple(c * (1 - 0.35 * edge) for c in base)
    return paint


def speech_bubble(w, h, glyph):
    cx, cy, rx, ry = w / 2, h * 0.42, w / 2 - 1.5, h * 0.38
    tail = ((w * 0.28, cy + ry * 0.6), (w * 0.46, cy + ry * 0.8), (w * 0.18, h - 1.5))

    def paint(px, py):
        e = ((px - cx) / rx) ** 2 + ((py - cy) / ry) ** 2
        inside = e <= 1 or in_triangle(px, py, tail)
        if not inside:
            return None
        if e <= 1 and glyph(px, py, cx, cy, ry):
            return (20, 60, 140)
        edge = 1.0 if e > 0.85 and e <= 1 else 0.0
        base = shade((170, 210, 245), py, h, 0.35)
        return tuple(c * (1 - 0.25 * edge) for c in base)
    return paint


def question_glyph(px, py, cx, cy, ry):
    r, ring_y = ry * 0.3, cy - ry * 0.28
    d = math.hypot(px - cx, py - ring_y)
    angle = math.degrees(math.atan2(py - ring_y, px - cx))
    on_arc = abs(d - r) < ry * 0.1 and not (90 < angle < 200)
    stem = seg_dist(px, py, cx, ring_y + r, cx, cy + ry * 0.3) < ry * 0.1
    dot = math.hypot(px - cx, py - (cy + ry * 0.55)) < ry * 0.12
    return on_arc or stem or dot


def info_glyph(px, py, cx, cy, ry):
    stem = seg_dist(px, py, cx, cy - ry * 0.15, cx, cy + ry * 0.6) < ry * 0.1
    dot = math.hypot(px - cx, py - (cy - ry * 0.45)) < ry * 0.13
    return stem or dot


def z_tile(w, h):
    """The program icon: a white Z on a blue rounded square."""
    r = w * 0.22
    m = w * 0.2
    stroke = w * 0.13

    def inside(px, py):
        cx = min(max(px, r), w - r)
        cy = min(max(py, r), h - r)
        return math.hypot(px - cx, py - cy) <= r

    def paint(px, py):
        if not inside(px, py):
            return None
        z = (seg_dist(px, py, m, m, w - m, m) < stroke / 2 or seg_dist(px, py, w - m, m, m, h - m) < stroke / 2
             or seg_dist(px, py, m, h - m, w - m, h - m) < stroke / 2)
        return (250, 250, 250) if z else shade((30, 90, 170), py, h, 0.5)
    return paint


def arc(cx, cy, rx, ry, start, end, steps=8):
    """Points along an elliptical arc, angles in degrees (y grows downwards)."""
    return [(cx + rx * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + ry * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]


# The logo's letters as polylines in a unit cell (x 0..1, y 0..1, y down).
LETTERS = {
    "Z": [[(0, 0), (1, 0), (0, 1), (1, 1)]],
    "E": [[(1, 0), (0, 0), (0, 1), (1, 1)], [(0, 0.5), (0.8, 0.5)]],
    "R": [[(0, 1), (0, 0), (0.65, 0)] + arc(0.65, 0.25, 0.3, 0.25, -90, 90) + [(0, 0.5)], [(0.45, 0.5), (1, 1)]],
    "U": [[(0, 0), (0, 0.6)] + arc(0.5, 0.6, 0.5, 0.4, 180, 0) + [(1, 0)]],
    "L": [[(0, 0), (0, 1), (1, 1)]],
    "K": [[(0, 0), (0, 1)], [(1, 0), (0, 0.6)], [(0.32, 0.4), (1, 1)]],
    "A": [[(0, 1), (0.5, 0), (1, 1)], [(0.22, 0.64), (0.78, 0.64)]],
    "N": [[(0, 1), (0, 0), (1, 1), (1, 0)]],
}


def logo(w, h):
    """The About logo: the program's Z tile, the name, and a row of codeword
    bits (data in blue, the check bits at the low end in amber)."""
    tile_size = h - 10
    tile = z_tile(tile_size, tile_size)
    left, top, cell, gap, height, stroke = 84.0, 9.0, 18.0, 7.0, 32.0, 4.6
    letters = []
    for i, name in enumerate("ZERULKAN"):
        x0 = left + i * (cell + gap)
        segments = []
        for line in LETTERS[name]:
            points = [(x0 + px * cell, top + py * height) for px, py in line]
            segments += [(*points[k], *points[k + 1]) for k in range(len(points) - 1)]
        letters.append((x0 - stroke, x0 + cell + stroke, segments))
    bits_top, bit, bit_gap, data_bits, check_bits = 51.0, 7.0, 2.0, 16, 6

    def paint(px, py):
        if 5 <= px < 5 + tile_size and 5 <= py < 5 + tile_size:
            c = tile(px - 5, py - 5)
            if c is not None:
                return c
        for lo, hi, segments in letters:
            if lo <= px <= hi and top - stroke <= py <= top + height + stroke:
                if any(seg_dist(px, py, *s) < stroke / 2 for s in segments):
                    return shade((25, 60, 135), py - top, height, 0.6)
        if bits_top <= py <= bits_top + bit:
            k = int((px - left) // (bit + bit_gap))
            if 0 <= k < data_bits + check_bits and (px - left) - k * (bit + bit_gap) <= bit:
                colour = (235, 150, 35) if k >= data_bits else (70, 130, 200)
                return shade(colour, py - bits_top, bit, 0.5)
        return None
    return paint


def render(w, h, paint):
    pixels = []
    for y in range(h):
        row = []
        for x in range(w):
            acc, hits = [0.0, 0.0, 0.0], 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = paint(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES)
                    if c is not None:
                        hits += 1
                        for i in range(3):
                            acc[i] += c[i]
            row.append(None if hits * 2 < SAMPLES * SAMPLES else tuple(round(a / hits) for a in acc))
        pixels.append(row)
    return pixels


def fit_colours(pixels, limit):
    step = 1
    while True:
        quant = [[None if p is None else tuple(min(255, (c // step) * step + step // 2) if step > 1 else c
                                               for c in p) for p in row] for row in pixels]
        colours = sorted({p for row in quant for p in row if p is not None})
        if len(colours) <= limit:
            return quant, colours
        step += 1


def codes(cpp, count):
    if cpp == 1:
        return CHARS[:count]
    return [a + b for a in CHARS for b in CHARS][:count]


def write_xpm(name, w, h, ncolours, cpp, paint):
    pixels, used = fit_colours(render(w, h, paint), ncolours - 1)
    spare = []
    level = 0
    while len(used) + len(spare) < ncolours - 1:
        candidate = (level % 256, (level // 256) % 256, 128)
        if candidate not in used and candidate not in spare:
            spare.append(candidate)
        level += 1
    table = used + spare
    names = codes(cpp, ncolours)
    index = {c: names[i + 1] for i, c in enumerate(table)}
    lines = ['"%d %d %d %d",' % (w, h, ncolours, cpp), '"%s c None",' % names[0]]
    lines += ['"%s c #%02X%02X%02X",' % (index[c], *c) for c in table]
    for y, row in enumerate(pixels):
        text = "".join(names[0] if p is None else index[p] for p in row)
        lines.append('"%s"%s' % (text, "," if y + 1 < h else ""))
    with open(name + ".xpm", "w") as out:
        out.write("/* XPM */\nstatic const char* const %s_xpm[] = {\n" % name)
        out.write("\n".join(lines))
        out.write("\n};\n")


if __name__ == "__main__":
    write_xpm("mark_error", 20, 20, 32, 1, warning_triangle(20, 20, 1.0, 1.2, 2.2))
    write_xpm("mark_other", 20, 20, 88, 1, grey_mark(20, 20))
    write_xpm("box_error", 41, 43, 613, 2, error_disc(41, 43))
    write_xpm("box_warning", 44, 43, 421, 2, warning_triangle(44, 43, 2.0, 2.0, 4.5))
    write_xpm("box_question", 41, 43, 609, 2, speech_bubble(41, 43, question_glyph))
    write_xpm("box_info", 43, 41, 623, 2, speech_bubble(43, 41, info_glyph))
    write_xpm("line_note", 13, 13, 62, 1, warning_triangle(13, 13, 0.5, 0.9, 1.6))
    write_xpm("frame_icon20", 20, 20, 197, 2, z_tile(20, 20))
    write_xpm("frame_icon16", 16, 16, 79, 1, z_tile(16, 16))
    write_xpm("about_logo", 291, 71, 1024, 2, logo(291, 71))
