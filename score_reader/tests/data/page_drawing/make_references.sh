#!/usr/bin/env bash
# Makes the references of the page-drawing tests: the first page of
# ly_ties.pdf with, laid over it by qpdf, a drawing written here by hand
# (paths from the Bravura outlines of Debian's musescore3 through fontTools,
# Helvetica text in WinAnsiEncoding). The tests draw the same things with
# edit_page_contents and flatten_patches_into_pdf, render both with MuPDF and
# compare the pixels.
#   correction_reference.pdf: a bar's note painted out, its staff lines
#     restored, a black notehead with its stem drawn in its place;
#   flatten_reference.pdf: "Ré Bösendorfer" in Helvetica and a sharp sign.
# The numbers below are the tests' (page_drawing/drawn_on_engraved_test.cpp).
# Needs: musescore3, python3-fonttools, qpdf.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$root/score_reader/tools/musescore_fonts.py" /usr/bin/mscore3 "$work"
/usr/bin/python3 - "$work/ms_Bravura.font" "$work" <<'PY'
import sys
from fontTools.ttLib import TTFont
from fontTools.pens.recordingPen import RecordingPen

W, H = 595.28, 841.89
SPACE = 0.005917
STAFF = [0.033268, 0.039186, 0.045100, 0.051018, 0.056934]  # the first staff, top to bottom
font = TTFont(sys.argv[1])
glyphs, cmap = font.getGlyphSet(), font.getBestCmap()

def glyph_path(cp, x, y, size):
    pen = RecordingPen()
    glyphs[cmap[cp]].draw(pen)
    s = size / 250
    ops = []
    for op, args in pen.value:
        pts = " ".join(f"{x + round(px) * s:.4f} {y + round(py) * s:.4f}" for px, py in args)
        ops.append({"moveTo": f"{pts} m", "lineTo": f"{pts} l", "curveTo": f"{pts} c"}.get(op, "h"))
    return "\n".join(ops) + "\nf\n"

def page(content, resources="<< >>"):
    objs = ["<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 {W} {H}] /Contents 4 0 R /Resources {resources} >>",
            f"<< /Length {len(content)} >>\nstream\n{content}\nendstream",
            "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"]
    out = b"%PDF-1.5\n"
    offsets = []
    for i, o in enumerate(objs):
        offsets.append(len(out))
        out += f"{i + 1} 0 obj\n{o}\nendobj\n".encode("latin-1")
    xref = len(out)
    out += f"xref\n0 {len(objs) + 1}\n0000000000 65535 f \n".encode()
    out += b"".join(f"{o:010d} 00000 n \n".encode() for o in offsets)
    out += f"trailer\n<< /Size {len(objs) + 1} /Root 1 0 R >>\nstartxref\n{xref}\n%%EOF\n".encode()
    return out

# The correction: whiteout (0.27, 0.025, 0.30, 0.065) over the third note,
# the staff lines inside it, a stem and a black notehead on the middle line
# at x 0.275.
left, top, right, bottom = 0.27, 0.025, 0.30, 0.065
c = f"1 g {left * W:.4f} {H - bottom * H:.4f} {(right - left) * W:.4f} {(bottom - top) * H:.4f} re f\n"
c += f"0 G {SPACE * 0.13 * H:.4f} w\n"
c += "".join(f"{left * W:.4f} {H - y * H:.4f} m {right * W:.4f} {H - y * H:.4f} l S\n" for y in STAFF)
stem_x = 0.275 + 1.18 * SPACE * H / W
c += f"{SPACE * 0.1 * H:.4f} w {stem_x * W:.4f} {H - STAFF[2] * H:.4f} m {stem_x * W:.4f} {H - (STAFF[2] - 3.5 * SPACE) * H:.4f} l S\n"
c += "0 g\n" + glyph_path(0xE0A4, 0.275 * W, H - STAFF[2] * H, SPACE * H)
open(f"{sys.argv[2]}/correction.pdf", "wb").write(page(c))

# The flattened drawing: the text at (0.5, 0.015) of size 0.012 and a sharp
# at (0.45, 0.051018) with the staff's space.
f = f"0 g BT /F1 {0.012 * H:.4f} Tf {0.5 * W:.4f} {H - 0.015 * H:.4f} Td (R\\351 B\\366sendorfer) Tj ET\n"
f += glyph_path(0xE262, 0.45 * W, H - STAFF[3] * H, SPACE * H)
open(f"{sys.argv[2]}/flatten.pdf", "wb").write(page(f, "<< /Font << /F1 5 0 R >> >>"))
PY
for name in correction flatten; do
  qpdf --empty --pages "$root/score_reader/tests/data/ly_ties.pdf" 1 -- "$work/page.pdf"
  qpdf "$work/page.pdf" --overlay "$work/$name.pdf" -- "$here/${name}_reference.pdf"
done
