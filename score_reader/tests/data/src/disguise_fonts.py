#!/usr/bin/env python3
"""Hides what an embedded CFF font is, the way some PDF producers do.

Usage: disguise_fonts.py [--rename-only] IN.qdf OUT.qdf OLD=NEW [OLD=NEW ...]

IN.qdf is a PDF in qpdf's QDF form (qpdf --qdf --object-streams=disable).
For every font whose BaseFont, subset tag removed, is OLD: BaseFont (of a
Type 0 font, of its descendant too) and the descriptor's FontName become NEW.
Unless --rename-only is given, the /Encoding (with its glyph names) and the
descriptor's /CharSet are dropped, and the embedded program hides its names:
in a CFF program the font name becomes NEW (or an opaque name of the old
length) and every string of the String INDEX (glyph names, notice, family
name) an opaque one of the same length, so that no offset moves; in a
TrueType program every string of the name table is made opaque in place. The
codes keep reaching their glyphs through the program's own encoding (or the
CIDs of a Type 0 font). Run fix-qdf on OUT.qdf afterwards.
"""
import re
import sys


def read_index(data, pos):
    count = int.from_bytes(data[pos:pos + 2], "big")
    if count == 0:
        return [], pos + 2
    off_size = data[pos + 2]
    offsets = []
    for i in range(count + 1):
        at = pos + 3 + i * off_size
        offsets.append(int.from_bytes(data[at:at + off_size], "big"))
    base = pos + 3 + (count + 1) * off_size - 1
    items = [(base + offsets[i], base + offsets[i + 1]) for i in range(count)]
    return items, base + offsets[-1]


def disguise_cff(data, new_name):
    data = bytearray(data)
    names, pos = read_index(data, data[2])
    if len(names) != 1:
        sys.exit("expected one font in the CFF program")
    start, end = names[0]
    # The program's own name changes in place: NEW when it has the old
    # name's length, an opaque name of that length otherwise.
    n = end - start
    data[start:end] = (new_name if len(new_name) == n else ("F" + "x" * n)[:n]).encode()
    _, pos = read_index(data, pos)  # Top DICT INDEX
    strings, _ = read_index(data, pos)
    for i, (a, b) in enumerate(strings):
        n = b - a
        data[a:b] = (f"g{i}" + "x" * n)[:n].encode()
    return bytes(data)


def disguise_truetype(data):
    data = bytearray(data)
    for i in range(int.from_bytes(data[4:6], "big")):
        rec = 12 + 16 * i
        if data[rec:rec + 4] != b"name":
            continue
        table = int.from_bytes(data[rec + 8:rec + 12], "big")
        count = int.from_bytes(data[table + 2:table + 4], "big")
        storage = table + int.from_bytes(data[table + 4:table + 6], "big")
        for k in range(count):
            at = table + 6 + 12 * k
            length = int.from_bytes(data[at + 8:at + 10], "big")
            offset = storage + int.from_bytes(data[at + 10:at + 12], "big")
            data[offset:offset + length] = b"x" * length
    return bytes(data)


def main():
    args = sys.argv[1:]
    rename_only = args[0] == "--rename-only"
    if rename_only:
        args = args[1:]
    src, dst, *pairs = args
    renames = dict(p.split("=", 1) for p in pairs)
    pdf = open(src, "rb").read()
    objects = {m.group(1): m for m in re.finditer(rb"\n(\d+) 0 obj\n(.*?)\nendobj", pdf, re.S)}

    def body(num):
        return objects[num].group(2)

    edits = {}  # object number -> new body
    for num, m in objects.items():
        text = m.group(2)
        base = re.search(rb"/BaseFont /(?:[A-Z]{6}\+)?([^\s/]+)", text)
        if not base or b"/Type /Font\n" not in text:
            continue
        new = renames.get(base.group(1).decode())
        if new is None:
            continue
        text = text[:base.start()] + b"/BaseFont /" + new.encode() + text[base.end():]
        descendant = re.search(rb"/DescendantFonts \[\s*(\d+) 0 R", text)
        if not rename_only and not descendant:
            text = re.sub(rb"\n  /Encoding [^\n]*", b"", text)
        edits[num] = text
        if descendant:
            num = descendant.group(1)
            text = re.sub(rb"/BaseFont /[^\s/]+", b"/BaseFont /" + new.encode(), body(num))
            edits[num] = text
        desc = re.search(rb"/FontDescriptor (\d+) 0 R", text).group(1)
        dtext = body(desc)
        dtext = re.sub(rb"/FontName /[^\s/]+", b"/FontName /" + new.encode(), dtext)
        if not rename_only:
            dtext = re.sub(rb"\n  /CharSet \([^)]*\)", b"", dtext)
        edits[desc] = dtext
        if rename_only:
            continue
        program = re.search(rb"/FontFile([23]) (\d+) 0 R", dtext)
        ptext = body(program.group(2))
        head, sep, rest = ptext.partition(b"stream\n")
        stream, sep2, tail = rest.rpartition(b"\nendstream")
        hidden = disguise_cff(stream, new) if program.group(1) == b"3" else disguise_truetype(stream)
        edits[program.group(2)] = head + sep + hidden + sep2 + tail
    if len(edits) < 2 * len(renames):
        sys.exit("a font to rename was not found")
    out = bytearray()
    last = 0
    for num, m in sorted(objects.items(), key=lambda kv: kv[1].start(2)):
        if num in edits:
            out += pdf[last:m.start(2)] + edits[num]
            last = m.end(2)
    out += pdf[last:]
    open(dst, "wb").write(bytes(out))


if __name__ == "__main__":
    main()
