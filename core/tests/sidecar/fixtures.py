#!/usr/bin/env python3
"""Writes annotation files of every layout, independently of the C++ codec.

For each version N from 0 to 27 it writes vN.zelk in that layout and
vN.expected.zelk, the same content in the current layout as bringing it up to
date must give (fields the layout lacks empty, nine-field fingerboards turned
into violin fingerboards); current.zelk holds all 37 fields.

Record grammar, one token per value:
  S text  Y bytes  B u8  c i8  H u16  I u32  Q u64  q i64  f f32  b bool
  E enumeration (u32 0 or 1)  P point (f f)  C colour (B B B B)
  ?X optional  !X optional, always present  [X] list  (X Y ...) group
  #n the u32 n (a variant index or a fixed enumeration value)
"""
import struct
import sys
from pathlib import Path

STAMP = "S S H P E C f"
FINGERBOARD_V1 = "S S H P ([(B B)] [(B B)] [(B B)] [(B B)]) [(B B)] B f C"

# The field list in file order: name, kind (value / map / set), record grammar.
FIELDS = [
    ("pdf_path", "value", "!S"),
    ("embedded_pdf", "value", "!Y"),
    ("strokes", "map", "S S H [P] C f"),
    ("texts", "map", "S S H P S C f"),
    ("barres", "map", "S S H P P S C f"),
    ("comments", "map", "S S H P S C ?q"),
    ("audios", "map", "S S H P Y"),
    ("zelk_stamps", "map", STAMP),
    ("lh_stamps", "map", STAMP),
    ("string_stamps", "map", STAMP),
    ("ligados", "map", "S S H P P f S C f f"),
    ("accidental_stamps", "map", STAMP),
    ("voice_highlights", "map", "S S H [P] B f C"),
    ("fretboard_diagrams", "map", "S S H P B B [(B B B)] (B B B B B B) ?(B B B) [S] f C"),
    ("notation_stamps", "map", STAMP),
    ("metric_rulers", "map", "S S H P P (B E ?(B B) b b ?S) f C"),
    ("violin_stamps", "map", STAMP),
    ("violin_guides", "map", "S S H E P P (E ?B ?B b E E B) C f"),
    ("violin_fingerboards", "map", FINGERBOARD_V1 + " E"),
    ("violin_harmonics", "map", "S S H P E ?B E b C"),
    ("piano_stamps", "map", "S S H P E E b C f"),
    ("piano_guides", "map", "S S H E P P [f] (b b E E) C f"),
    ("piano_marks", "map", "S S H P #1 (E ?E E) C f"),
    ("piano_keyboards", "map", "S S H P B [(B B)] E E f C"),
    ("document_crop", "value", "!(f f f f H)"),
    ("masks", "map", "S S H E P P E ?I q"),
    ("metric_ruler_rhythms", "map", "[(E b E b)] ?[(E b E b)]"),
    ("private_comments", "set", "S"),
    ("score_map", "value", "S"),
    ("metric_ruler_beams", "map", "[(I b)] [(I b)]"),
    ("comment_signs", "map", "Y"),
    ("audio_takes", "map", "Y"),
    ("audio_take_notes", "map", "Y"),
    ("hairpin_guides", "map", "S S H E P P f (b) C f"),
    ("score_patches", "map", "S H ?Q Q (f f f f) #4 (B I I I I) #7 B c f f ?P P ?(f f f f) [(f f f f)]"),
    ("chord_stamps", "map", "S S H P ((E E) E [E] ?E ?(E E)) E C f"),
    ("staff_bars", "map", "S S H P f f E ?(B B) [(E b [(c E)])] C [E]"),
]

# The last field position of each layout, version 0 to 27; version 0 lacks
# position 2, versions 12 to 25 store nine-field fingerboards.
LAST_FIELD = [7, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 24, 25, 26, 27, 28, 29, 30, 31, 33, 34,
              35, 35, 36]

FIXED = {"B": "<B", "c": "<b", "H": "<H", "I": "<I", "Q": "<Q", "q": "<q"}


def parse(text):
    tokens = text.replace("(", " ( ").replace(")", " ) ").replace("[", " [ ").replace("]", " ] ").split()
    pos = 0

    def one():
        nonlocal pos
        t = tokens[pos]
        pos += 1
        if t in ("?", "!") or (t[0] in "?!" and len(t) > 1):
            mark, rest = t[0], t[1:]
            if rest:
                tokens.insert(pos, rest)
            return (mark, one())
        if t == "(":
            items = []
            while tokens[pos] != ")":
                items.append(one())
            pos += 1
            return ("group", items)
        if t == "[":
            item = one()
            assert tokens[pos] == "]"
            pos += 1
            return ("list", item)
        return t

    items = []
    while pos < len(tokens):
        items.append(one())
    return ("group", items)


class Gen:
    """Deterministic values: every value draws the next number of a counter."""

    def __init__(self, seed):
        self.k = seed

    def next(self):
        self.k += 1
        return self.k

    def write(self, node, out):
        if isinstance(node, tuple):
            kind, inner = node
            if kind == "group":
                for item in inner:
                    self.write(item, out)
            elif kind == "list":
                n = 1 + self.next() % 2
                out += struct.pack("<Q", n)
                for _ in range(n):
                    self.write(inner, out)
            elif kind == "?":
                present = self.next() % 2 == 1
                out += bytes([1 if present else 0])
                if present:
                    self.write(inner, out)
            elif kind == "!":
                out += b"\x01"
                self.write(inner, out)
            return
        k = self.next()
        if node.startswith("#"):
            out += struct.pack("<I", int(node[1:]))
        elif node == "S":
            data = f"t{k}\u00e9".encode()
            out += struct.pack("<Q", len(data)) + data
        elif node == "Y":
            data = bytes((k + i) % 256 for i in range(k % 5 + 1))
            out += struct.pack("<Q", len(data)) + data
        elif node == "f":
            out += struct.pack("<f", k + 0.25)
        elif node == "P":
            out += struct.pack("<ff", (k % 100) / 128, (k % 50) / 64)
        elif node == "C":
            out += bytes([k % 256, 1, 2, 255])
        elif node in ("E", "b"):
            out += struct.pack("<I" if node == "E" else "<B", k % 2)
        else:
            out += struct.pack(FIXED[node], k % 100)


def field_bytes(position, grammar):
    name, kind, _ = FIELDS[position - 1]
    node = parse(grammar)
    seed = position * 100000
    out = bytearray()
    if kind == "value":
        Gen(seed).write(node, out)
    elif kind == "set":
        out += struct.pack("<Q", 2)
        gen = Gen(seed)
        for _ in range(2):
            gen.write(node, out)
    else:
        out += struct.pack("<Q", 2)
        for entry in range(2):
            key = f"{name}-{entry}".encode()
            out += struct.pack("<Q", len(key)) + key
            # Each entry has its own seed, so the nine-field fingerboard and the
            # ten-field one share the values of their first nine fields.
            Gen(seed + entry * 1000).write(node, out)
    return bytes(out)


def empty_bytes(position):
    return b"\x00" if FIELDS[position - 1][2].startswith("!") else b"\x00" * 8


def layout_file(version):
    out = bytearray()
    for position in range(1, LAST_FIELD[version] + 1):
        if version == 0 and position == 2:
            continue
        grammar = FIELDS[position - 1][2]
        if position == 19 and 12 <= version <= 25:
            grammar = FINGERBOARD_V1
        out += field_bytes(position, grammar)
    return bytes(out)


def expected_file(version):
    out = bytearray()
    for position in range(1, len(FIELDS) + 1):
        grammar = FIELDS[position - 1][2]
        if position > LAST_FIELD[version] or (version == 0 and position == 2):
            out += empty_bytes(position)
            continue
        if position == 19 and 12 <= version <= 25:
            grammar = FINGERBOARD_V1 + " #0"
        out += field_bytes(position, grammar)
    return bytes(out)


def main():
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    for version in range(28):
        (folder / f"v{version}.zelk").write_bytes(layout_file(version))
        (folder / f"v{version}.expected.zelk").write_bytes(expected_file(version))
    (folder / "current.zelk").write_bytes(b"".join(field_bytes(p, FIELDS[p - 1][2])
                                                   for p in range(1, len(FIELDS) + 1)))


if __name__ == "__main__":
    main()
