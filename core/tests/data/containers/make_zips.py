#!/usr/bin/env python3
"""Writes the ZIP files the container tests read, with Python's zipfile.

Usage: make_zips.py FOLDER [big]
"big" adds the deflate bomb and the archive of 100,000 entries.
"""
import os
import struct
import sys
import zipfile
import zlib


def main():
    out = sys.argv[1]
    big = len(sys.argv) > 2 and sys.argv[2] == "big"
    os.makedirs(out, exist_ok=True)
    path = lambda name: os.path.join(out, name)

    with zipfile.ZipFile(path("plain.zip"), "w") as z:
        z.writestr(zipfile.ZipInfo("stored.pdf"), b"%PDF-1.4 stored", compress_type=zipfile.ZIP_STORED)
        z.writestr("Docs/deflated.PDF", b"%PDF-1.4 " + b"deflated " * 500, compress_type=zipfile.ZIP_DEFLATED)
        z.writestr("Docs/", b"")
        z.writestr("__MACOSX/._stored.pdf", b"junk")
        z.writestr("Docs/.secret.pdf", b"hidden")
        z.writestr("notes.txt", b"text")
        z.writestr("index.csv", b"Title,Reference\r\nA,stored.pdf\r\n")
        z.writestr("manifest.xml", b"<setlist name='x'></setlist>")

    # A name that is not UTF-8: "Étude.pdf" in code page 437 (0x90 is É).
    info = zipfile.ZipInfo("x")
    with zipfile.ZipFile(path("cp437.zip"), "w") as z:
        z.writestr("placeholder.pdf", b"%PDF-1.4 cp437")
    data = bytearray(open(path("cp437.zip"), "rb").read())
    old = b"placeholder.pdf"
    new = b"\x90tude_heres.pdf"
    assert len(old) == len(new)
    data = data.replace(old, new)
    open(path("cp437.zip"), "wb").write(bytes(data))

    for name, entry in [("climb.zip", "../evil.pdf"), ("climb_middle.zip", "a/../../evil.pdf"),
                        ("absolute.zip", "/etc/evil.pdf"), ("drive.zip", "C:x.pdf"),
                        ("backslash.zip", "a\\b.pdf")]:
        with zipfile.ZipFile(path(name), "w") as z:
            z.writestr("harmless.pdf", b"%PDF-1.4 first")
            z.writestr(zipfile.ZipInfo(entry), b"%PDF-1.4 evil")

    with zipfile.ZipFile(path("dots_inside.zip"), "w") as z:
        z.writestr("a..b/c...pdf", b"%PDF-1.4 dots")

    # A link entry named like a PDF.
    with zipfile.ZipFile(path("link.zip"), "w") as z:
        link = zipfile.ZipInfo("link.pdf")
        link.create_system = 3
        link.external_attr = (0o120777 << 16)
        z.writestr(link, b"/etc/passwd")
        z.writestr("real.pdf", b"%PDF-1.4 real")

    # Ratio: 60,000 bytes from a tiny stream pass (under 64 KiB); 70,000
    # bytes at a ratio above 100 fail.
    with zipfile.ZipFile(path("ratio.zip"), "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("small.pdf", b"\0" * 60000)
        z.writestr("large.pdf", b"\0" * 70000)

    # A directory that is not a ZIP's.
    open(path("not_a.zip"), "wb").write(b"PK\x03\x04 but nothing more")

    if big:
        # 100 MiB of zeros deflated to about 100 KB: a ratio near 1000:1,
        # declared truthfully (below the 250 MiB entry limit).
        with zipfile.ZipFile(path("bomb.zip"), "w", zipfile.ZIP_DEFLATED) as z:
            with z.open("bomb.pdf", "w") as f:
                chunk = b"\0" * (1 << 20)
                for _ in range(100):
                    f.write(chunk)
        with zipfile.ZipFile(path("many.zip"), "w", zipfile.ZIP_STORED) as z:
            for i in range(100000):
                z.writestr(f"d/{i}.txt", b"")
            z.writestr("last.pdf", b"%PDF-1.4 last")


if __name__ == "__main__":
    main()
