#!/usr/bin/env python3
"""Engraves the sample scores and writes them into a C++ source.

Usage: make_sample_data.py OUTPUT.cpp LILYPOND SOURCE.ly...

Each source is engraved by LilyPond with the clock fixed at 1970 and without
links back to the source, and the document ID that Ghostscript draws from the
clock is replaced by one made from the source text, so the same sources give
the same bytes on every build (the library knows a sample by its SHA-256).
"""
import hashlib
import os
import re
import subprocess
import sys
import tempfile


def engrave(lilypond, source):
    with tempfile.TemporaryDirectory() as out:
        env = dict(os.environ, SOURCE_DATE_EPOCH="0")
        subprocess.run([lilypond, "-s", "-dno-point-and-click", "-o", os.path.join(out, "score"), source],
                       check=True, env=env)
        with open(os.path.join(out, "score.pdf"), "rb") as f:
            pdf = f.read()
    with open(source, "rb") as f:
        fixed = hashlib.sha256(f.read()).hexdigest()[:32].upper().encode()
    # Ghostscript writes each half as a hex string or, for some clocks and
    # paths, as a literal string with its backslash escapes.
    half = rb"(?:<[0-9A-Fa-f]*>|\((?:\\.|[^\\)])*\))"
    pdf, n = re.subn(rb"/ID\s*\[\s*" + half + rb"\s*" + half + rb"\s*\]",
                     b"/ID [<" + fixed + b"><" + fixed + b">]", pdf, flags=re.DOTALL)
    if n != 1:
        at = pdf.find(b"/ID")
        sys.exit(f"{source}: expected one document ID, found {n}: {pdf[at:at + 90]!r}")
    return pdf


def literal(data):
    lines = []
    for start in range(0, len(data), 64):
        chunk = data[start:start + 64]
        lines.append('"' + "".join(f"\\{b:03o}" for b in chunk) + '"')
    return "\n    ".join(lines) or '""'


def main():
    output, lilypond, sources = sys.argv[1], sys.argv[2], sys.argv[3:]
    parts = ["// Written by make_sample_data.py from the LilyPond sources beside it.",
             '#include "library/worker/sample_data.hpp"', "",
             "namespace tolvarine::core::library {", "namespace {"]
    for i, source in enumerate(sources):
        pdf = engrave(lilypond, source)
        parts.append(f"// {os.path.basename(source)}: {len(pdf)} bytes, SHA-256 {hashlib.sha256(pdf).hexdigest()}")
        parts.append(f"const char kPdf{i}[] =\n    {literal(pdf)};")
    parts.append("}  // namespace")
    parts.append("")
    parts.append("std::span<const std::uint8_t> sample_pdf_bytes(std::size_t row) {")
    parts.append("  switch (row) {")
    for i in range(len(sources)):
        parts.append(f"    case {i}: return {{reinterpret_cast<const std::uint8_t*>(kPdf{i}), sizeof kPdf{i} - 1}};")
    parts.append("    default: return {};")
    parts.append("  }")
    parts.append("}")
    parts.append("")
    parts.append("}  // namespace tolvarine::core::library")
    text = "\n".join(parts) + "\n"
    tmp = output + ".tmp"
    with open(tmp, "w") as f:
        f.write(text)
    os.replace(tmp, output)


if __name__ == "__main__":
    main()
