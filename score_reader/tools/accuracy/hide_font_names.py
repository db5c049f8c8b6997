#!/usr/bin/env python3
"""Writes a copy of a PDF whose fonts' names are replaced by meaningless ones
(F1, F2, ... with their subset tags), as a score may come from a program that
hides them: hide_font_names.py IN.pdf OUT.pdf. Needs qpdf and fix-qdf."""

import re
import subprocess
import sys
import tempfile
from pathlib import Path


def main():
    src, dst = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as work:
        qdf = Path(work) / "in.qdf"
        subprocess.run(["qpdf", "--qdf", "--object-streams=disable", src, str(qdf)], check=True)
        data = qdf.read_bytes()
        names = {}

        def rename(m):
            name = m.group(2)
            base = name.split(b"+", 1)[-1]
            if base not in names:
                names[base] = b"F%d" % (len(names) + 1)
            tag = name.split(b"+", 1)[0] + b"+" if b"+" in name else b""
            return m.group(1) + b"/" + tag + names[base]

        data = re.sub(rb"(/(?:BaseFont|FontName)\s*)/([^\s/\[\]<>()]+)", rename, data)
        fixed = Path(work) / "fixed.qdf"
        fixed.write_bytes(subprocess.run(["fix-qdf"], input=data, check=True, capture_output=True).stdout)
        subprocess.run(["qpdf", "--compress-streams=y", "--object-streams=generate", str(fixed), dst], check=True)


if __name__ == "__main__":
    main()
