#!/usr/bin/env python3
"""Writes binary property lists with Python's plistlib for the reader's tests.

Usage: make_plists.py FOLDER
"""
import datetime
import os
import plistlib
import sys


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    shared = {"Title": "Shared"}
    value = {
        "int": 42,
        "negative": -3,
        "big": 2**63 + 5,
        "real": 2.5,
        "date": datetime.datetime(2001, 1, 2, 0, 0, 0),
        "data": b"\x00\x01\x02" * 10,
        "ascii": "plain",
        "unicode": "Gymnop\u00e9die \U0001d11e",
        "yes": True,
        "no": False,
        "list": [1, "two", [3.0]],
        "nested": {"a": {"b": {"c": []}}},
        "twice": [shared, shared],
        "long_string": "x" * 100,
        "uid": plistlib.UID(7),
    }
    with open(os.path.join(out, "types.bplist"), "wb") as f:
        plistlib.dump(value, f, fmt=plistlib.FMT_BINARY, sort_keys=True)


if __name__ == "__main__":
    main()
