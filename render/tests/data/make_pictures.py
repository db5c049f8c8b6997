#!/usr/bin/env python3
"""Writes two raw PDFs for make_fixtures.sh to normalise with qpdf:
  form.raw    an A4 page of text (a tempo line that wraps onto a second line)
              with a text form field whose value is drawn by its appearance
              stream, and a check box that is on
  scan.raw    an A4 page that is one grey picture of a scanned page: staff
              lines, note heads and paper noise, 100 pixels per inch
Only the standard library is used; the noise is seeded, so the bytes repeat."""
import random
import sys
import zlib


def pdf(objects, path):
    out = bytearray(b"%PDF-1.7\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for i, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % i + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for o in offsets:
        out += b"%010d 00000 n \n" % o
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    open(path, "wb").write(out)


def stream(data, extra=b""):
    return b"<< /Length %d %s>>\nstream\n" % (len(data), extra) + data + b"\nendstream"


def form(path):
    text = (b"BT /F1 18 Tf 60 760 Td (Andante con) Tj 0 -24 Td (moto) Tj ET\n"
            b"BT /F1 12 Tf 60 700 Td (Tempo:) Tj ET\n")
    field_ap = (b"0.85 0.9 1 rg 0 0 200 24 re f 0 0 0.6 RG 1 w 0.5 0.5 199 23 re S\n"
                b"BT 0 0 0 rg /F1 14 Tf 6 7 Td (Allegro) Tj ET")
    check_ap = b"0 0 0 rg 0 0 18 18 re f 1 1 1 rg 4 4 10 10 re f"
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [5 0 R 7 0 R] /DA (/F1 0 Tf 0 g) "
        b"/DR << /Font << /F1 4 0 R >> >> >> >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 9 0 R "
        b"/Resources << /Font << /F1 4 0 R >> >> /Annots [5 0 R 7 0 R] >>",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        b"<< /Type /Annot /Subtype /Widget /FT /Tx /T (tempo) /V (Allegro) /Rect [110 692 310 716] "
        b"/P 3 0 R /F 4 /DA (/F1 14 Tf 0 g) /AP << /N 6 0 R >> >>",
        stream(field_ap, b"/Type /XObject /Subtype /Form /BBox [0 0 200 24] /Resources << /Font << /F1 4 0 R >> >> "),
        b"<< /Type /Annot /Subtype /Widget /FT /Btn /T (repeat) /V /Yes /AS /Yes /Rect [340 694 358 712] "
        b"/P 3 0 R /F 4 /AP << /N << /Yes 8 0 R /Off 10 0 R >> >> >>",
        stream(check_ap, b"/Type /XObject /Subtype /Form /BBox [0 0 18 18] "),
        stream(text),
        stream(b"", b"/Type /XObject /Subtype /Form /BBox [0 0 18 18] "),
    ]
    pdf(objects, path)


def scan(path):
    rng = random.Random(20261227)
    w, h = 827, 1169  # A4 at 100 pixels per inch
    rows = [bytearray(rng.randrange(228, 236) for _ in range(w)) for _ in range(h)]
    for staff in range(8):
        top = 150 + staff * 120
        for line in range(5):
            y = top + line * 9 + (staff % 3) - 1  # a little skew between staves
            for x in range(80, 750):
                for t in range(2):
                    rows[y + t + (x // 300)][x] = rng.randrange(24, 40)
        for n in range(16):
            cx, cy = 115 + n * 39, top + 4 * ((n * 5) % 9)
            for dy in range(-4, 5):
                for dx in range(-5, 6):
                    if (dx / 5.0) ** 2 + (dy / 4.0) ** 2 <= 1:
                        rows[cy + dy][cx + dx] = rng.randrange(16, 32)
    data = zlib.compress(b"".join(b"\x00" + bytes(r) for r in rows), 9)
    image = stream(data, b"/Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace /DeviceGray "
                         b"/BitsPerComponent 8 /Filter /FlateDecode "
                         b"/DecodeParms << /Predictor 15 /Colors 1 /Columns %d >> " % (w, h, w))
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
        b"/Resources << /XObject << /Im1 5 0 R >> >> >>",
        stream(b"q 595 0 0 842 0 0 cm /Im1 Do Q"),
        image,
    ]
    pdf(objects, path)


form(sys.argv[1])
scan(sys.argv[2])
