#!/usr/bin/python3
"""Compares glyph outlines dumped by our font readers with fontTools' outlines.

usage: fonttools_outlines.py KIND FONT DUMP
KIND is truetype, cff or type1. DUMP holds blocks "glyph KEY" (a glyph id for
truetype and cff, a glyph name for type1) followed by one command a line:
"M x y", "L x y", "C x1 y1 x2 y2 x3 y3", "Z", or the single line "none".
Both sides are brought to one form before comparing: contours as cyclic lists
of cubic segments, closed by an explicit line when they do not end at their
start. Exit status 0 when every glyph agrees.
"""
import sys

from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.ttLib import TTFont

TOLERANCE = 0.02


def quad_to_cubic(p0, c, p2):
    return ("C", ((p0[0] + 2 / 3 * (c[0] - p0[0]), p0[1] + 2 / 3 * (c[1] - p0[1])),
                  (p2[0] + 2 / 3 * (c[0] - p2[0]), p2[1] + 2 / 3 * (c[1] - p2[1])), p2))


def contours_from_pen(ops):
    contours, cur, start, pos = [], None, None, None

    def finish():
        if cur is not None:
            if cur and pos != start:
                cur.append(("L", (start,)))
            contours.append((start, cur))

    for op, args in ops:
        if op == "moveTo":
            finish()
            start = pos = args[0]
            cur = []
        elif op == "lineTo":
            cur.append(("L", (args[0],)))
            pos = args[0]
        elif op == "curveTo":
            cur.append(("C", tuple(args)))
            pos = args[-1]
        elif op == "qCurveTo":
            pts = list(args)
            if pts[-1] is None:  # closed contour of off-curve points only
                pts = pts[:-1]
                first = ((pts[-1][0] + pts[0][0]) / 2, (pts[-1][1] + pts[0][1]) / 2)
                finish()
                start = pos = first
                cur = []
                pts = pts + [first]
            for i in range(len(pts) - 1):
                c = pts[i]
                nxt = pts[i + 1] if i + 1 == len(pts) - 1 else ((pts[i][0] + pts[i + 1][0]) / 2,
                                                                (pts[i][1] + pts[i + 1][1]) / 2)
                cur.append(quad_to_cubic(pos, c, nxt))
                pos = nxt
        elif op in ("closePath", "endPath"):
            finish()
            cur = None
    finish()
    return contours


def contours_from_dump(lines):
    ops = []
    for line in lines:
        f = line.split()
        nums = [float(v) for v in f[1:]]
        pts = [(nums[i], nums[i + 1]) for i in range(0, len(nums), 2)]
        if f[0] == "M":
            ops.append(("moveTo", pts))
        elif f[0] == "L":
            ops.append(("lineTo", pts))
        elif f[0] == "C":
            ops.append(("curveTo", pts))
        elif f[0] == "Z":
            ops.append(("closePath", []))
    return contours_from_pen(ops)


def close(a, b):
    return abs(a[0] - b[0]) <= TOLERANCE and abs(a[1] - b[1]) <= TOLERANCE


def same_segments(x, y):
    return len(x) == len(y) and all(
        s[0] == t[0] and len(s[1]) == len(t[1]) and all(close(p, q) for p, q in zip(s[1], t[1]))
        for s, t in zip(x, y))


def same_contour(a, b):
    # Drop zero-length lines, then compare as cyclic lists of segments.
    def clean(c):
        start, segs = c
        out, pos = [], start
        for s in segs:
            if not (s[0] == "L" and close(s[1][0], pos)):
                out.append(s)
            pos = s[1][-1]
        return out
    x, y = clean(a), clean(b)
    if len(x) != len(y):
        return False
    if not x:
        return True
    return any(same_segments(x[k:] + x[:k], y) for k in range(len(x)))


def same_outline(ours, theirs):
    return len(ours) == len(theirs) and all(same_contour(a, b) for a, b in zip(ours, theirs))


def main():
    kind, font_path, dump_path = sys.argv[1:4]
    blocks, key = {}, None
    for line in open(dump_path):
        line = line.strip()
        if line.startswith("glyph "):
            key = line[6:]
            blocks[key] = []
        elif line:
            blocks[key].append(line)
    if kind == "type1":
        from fontTools.t1Lib import T1Font
        font = T1Font(font_path)
        glyphs = font.getGlyphSet()
        lookup = lambda k: k
    else:
        font = TTFont(font_path)
        glyphs = font.getGlyphSet()
        order = font.getGlyphOrder()
        lookup = lambda k: order[int(k)]
    failures, compared = 0, 0
    for key, lines in blocks.items():
        name = lookup(key)
        pen = DecomposingRecordingPen(glyphs)
        if kind == "type1":
            cs = font["CharStrings"][name]
            cs.decompile()
            if "seac" in cs.program:  # accented glyphs built from two others are not read
                if lines != ["none"]:
                    print(f"{key}: seac glyph should have no outline")
                    failures += 1
                continue
        glyphs[name].draw(pen)
        compared += 1
        if lines == ["none"]:
            print(f"{key} ({name}): no outline from our reader")
            failures += 1
            continue
        theirs = contours_from_pen(pen.value)
        ours = contours_from_dump(lines)
        if not same_outline(ours, theirs):
            print(f"{key} ({name}): outlines differ\n ours   {ours}\n theirs {theirs}")
            failures += 1
    print(f"{compared} glyphs compared, {failures} differ")
    sys.exit(1 if failures or compared == 0 else 0)


main()
