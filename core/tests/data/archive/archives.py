#!/usr/bin/env python3
"""The library archive's peer in the tests, with Python's zipfile.

make FOLDER: writes broken archives the import must refuse.
check ARCHIVE: prints each entry as "name method date time attributes" and
the bytes of every entry read back whole (its CRC checked by zipfile).
"""
import json
import os
import sys
import zipfile

GOOD = {"format": "tolvarine-library", "version": 1}
EMPTY_LIBRARY = {"version": 1, "user_key": "", "libraries": [], "watched_roots": [], "scores": [],
                 "setlists": [], "virtual_folders": [], "samples_seeded": False}


def archive(path, entries):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in entries:
            z.writestr(zipfile.ZipInfo(name) if name.startswith("..") else name, data)


def make(out):
    os.makedirs(out, exist_ok=True)
    p = lambda n: os.path.join(out, n)
    lib = json.dumps(EMPTY_LIBRARY)
    open(p("text.tvlib"), "w").write("plain text, not a ZIP")
    archive(p("no_manifest.tvlib"), [("library.json", lib)])
    archive(p("bad_json.tvlib"), [("tvlib.json", "nope"), ("library.json", lib)])
    archive(p("case.tvlib"), [("tvlib.json", json.dumps({"format": "Tolvarine-Library"})), ("library.json", lib)])
    archive(p("v2.tvlib"), [("tvlib.json", json.dumps({"format": "tolvarine-library", "version": 2}))])
    archive(p("no_version.tvlib"), [("tvlib.json", json.dumps({"format": "tolvarine-library"})), ("library.json", lib)])
    archive(p("no_records.tvlib"), [("tvlib.json", json.dumps(GOOD))])
    archive(p("records_v5.tvlib"), [("tvlib.json", json.dumps(GOOD)), ("library.json", json.dumps(dict(EMPTY_LIBRARY, version=5)))])
    archive(p("records_fraction.tvlib"), [("tvlib.json", json.dumps(GOOD)), ("library.json", json.dumps(dict(EMPTY_LIBRARY, version=1.5)))])
    archive(p("records_broken.tvlib"), [("tvlib.json", json.dumps(GOOD)), ("library.json", "{\"version\": 1,")])
    for name, entry in [("climb.tvlib", "../x.pdf"), ("middle.tvlib", "a/../x.pdf"), ("root.tvlib", "/x.pdf"),
                        ("drive.tvlib", "C:x.pdf"), ("backslash.tvlib", "a\\x.pdf")]:
        archive(p(name), [("tvlib.json", json.dumps(GOOD)), ("library.json", lib), (entry, "x")])
    archive(p("dots.tvlib"), [("tvlib.json", json.dumps(GOOD)), ("library.json", lib), ("a..b/x.pdf", "x")])
    # "library.json" padded with blanks: 60,000 bytes from a few hundred pass
    # (below 64 KiB the ratio is not asked); 70,000 bytes fail by the ratio.
    archive(p("pad_60k.tvlib"), [("tvlib.json", json.dumps(GOOD)), ("library.json", lib.ljust(60000))])
    archive(p("pad_70k.tvlib"), [("tvlib.json", json.dumps(GOOD)), ("library.json", lib.ljust(70000))])


def check(path):
    with zipfile.ZipFile(path) as z:
        for info in z.infolist():
            data = z.read(info)
            print(info.filename, info.compress_type, "%04d-%02d-%02d" % info.date_time[:3],
                  "%02d:%02d:%02d" % info.date_time[3:], info.external_attr, len(data))


if __name__ == "__main__":
    {"make": make, "check": check}[sys.argv[1]](sys.argv[2])
