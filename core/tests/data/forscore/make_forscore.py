#!/usr/bin/env python3
"""Writes forScore-like inputs from the layouts forScore uses, for the import
tests: score files (gzip-compressed binary property lists made by plistlib),
setlist and backup packages (zipfile), CSV indexes beside PDFs.

Usage: make_forscore.py FOLDER
"""
import gzip
import io
import os
import plistlib
import sys
import warnings
import zipfile


def pdf(pages, tag=b""):
    return b"%PDF-1.4\n" + tag + b"\n" + b"".join(
        b"%d 0 obj << /Type /Page >> endobj\n" % (i + 1) for i in range(pages))


def score_file(value):
    return gzip.compress(plistlib.dumps(value, fmt=plistlib.FMT_BINARY))


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    path = lambda *p: os.path.join(out, *p)

    song = {
        "pdfData": pdf(6, b"song"),
        "Song.pdf|title": "  Song Title ",
        "Song.pdf|composer": "Bach; Handel",
        "Song.pdf|tags": "a;b,,c",
        "Song.pdf|keywords": ["d", 5, " e "],
        "Song.pdf|rating": 7,
        "Song.pdf|difficulty": "4",
        "Song.pdf|duration": 90.5,
        "Song.pdf|key": "Eb major",
        "Song.pdf|genre": "Baroque",
        "Song.pdf|bookmarks": [
            {"Title": "Gavotte (Chopin)", "First Page": 0, "Last Page": -2},
            {"Title": "   "},
            {"Title": 5},
            {"Title": "Second", "First Page": 3, "Last Page": 5, "Indent": 2, "Identifier": " ab "},
        ],
        "Song.pdf|unknown": {"deep": [1, 2]},
    }
    open(path("song.4sc"), "wb").write(score_file(song))
    untitled = {"pdfData": pdf(4, b"untitled"), "Etude_Op_10.pdf|rating": 0}
    open(path("untitled.4sc"), "wb").write(score_file(untitled))
    open(path("no_pdf.4sc"), "wb").write(score_file({"pdfData": "text", "x|title": "T"}))
    open(path("array_root.4sc"), "wb").write(score_file([1, 2]))
    open(path("gzip_named.pdf"), "wb").write(score_file(untitled))
    # 10 KB of compressed zeros expanding to 10 MB: a ratio far above 100.
    open(path("bomb.4sc"), "wb").write(gzip.compress(b"\0" * (10 << 20)))

    with zipfile.ZipFile(path("not_gzip.4sc"), "w") as z:
        z.writestr("x.pdf", pdf(1))

    manifest = """<?xml version="1.0" encoding="UTF-8"?>
<setlist name="Spring &amp; Summer" version="1">
  <item sequence="2" file="Etude.4sc" title="Etude (Chopin)" page="1"/>
  <item sequence="0" file="Scores/Song.4sc" title="Song Title" page="1"/>
  <item sequence="1" file="Song.4sc" title="Finale" page="5" pages="2"/>
  <item sequence="3" file="song.4sc" title="Finale" page="5"/>
  <item sequence="4" file="Gone.4sc" title="Lost" page="1"/>
  <item sequence="5" file="Etude.4sc" title="Coda" page="1"/>
</setlist>
"""
    song_for_setlist = dict(song)
    song_for_setlist = {k.replace("Song.pdf|", "Song.4sc|"): v for k, v in song.items()}
    untitled_for_setlist = {"pdfData": pdf(4, b"untitled"), "Etude.4sc|rating": 2}
    with zipfile.ZipFile(path("spring.4ss"), "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("manifest.xml", manifest)
        z.writestr("Scores/Song.4sc", score_file(song_for_setlist))
        z.writestr("Etude.4sc", score_file(untitled_for_setlist))
        z.writestr("broken.4sc", b"not gzip at all")
        z.writestr("__MACOSX/._Song.4sc", b"junk")
    with zipfile.ZipFile(path("backup.4sb"), "w") as z:
        z.writestr("b.4sc", score_file({"pdfData": pdf(2, b"b"), "B.pdf|title": "Bee"}))
        z.writestr("a.4sc", score_file({"pdfData": pdf(3, b"a"), "A.pdf|title": "Ay", "A.pdf|composer": "bach"}))
    # A directory that lists one name twice, the second time with other bytes.
    with warnings.catch_warnings(), zipfile.ZipFile(path("twice.4sb"), "w") as z:
        warnings.simplefilter("ignore")
        z.writestr("a.4sc", score_file({"pdfData": pdf(3, b"a"), "A.pdf|title": "Ay"}))
        z.writestr("b.4sc", score_file({"pdfData": pdf(2, b"b"), "B.pdf|title": "Bee"}))
        z.writestr("a.4sc", score_file({"pdfData": pdf(1, b"c"), "C.pdf|title": "Sea"}))
    with zipfile.ZipFile(path("bomb_inside.4sb"), "w") as z:
        z.writestr("x.4sc", open(path("bomb.4sc"), "rb").read())
    with zipfile.ZipFile(path("text_only.zip"), "w") as z:
        z.writestr("a.txt", b"x")
    open(path("plain.4ss"), "wb").write(b"just text")

    os.makedirs(path("indexed"), exist_ok=True)
    open(path("indexed", "Concerto.pdf"), "wb").write(pdf(12, b"concerto"))
    open(path("indexed", "Other.PDF"), "wb").write(pdf(2, b"other"))
    index = ("\ufeffTitle;Composer;Tags;Page;Reference;Rating;Time\r\n"
             "Concerto;Vivaldi;\"rock, pop; live\";1;Concerto.pdf;4;3:05\r\n"
             "\"Allegro \"\"Spring\"\"\";Vivaldi;;5;sub/concerto.PDF;;\r\n"
             "Largo (Bach);Vivaldi;;9;Concerto.pdf;;\r\n"
             ";;;;;;\r\n"
             "Missing;;;1;Gone.pdf;;\r\n")
    open(path("indexed", "index.csv"), "w", encoding="utf-8", newline="").write(index)
    os.makedirs(path("loose"), exist_ok=True)
    open(path("loose", "b.pdf"), "wb").write(pdf(1, b"b"))
    open(path("loose", "A.PDF"), "wb").write(pdf(2, b"a"))
    os.makedirs(path("loose", "sub.pdf"), exist_ok=True)


if __name__ == "__main__":
    main()
