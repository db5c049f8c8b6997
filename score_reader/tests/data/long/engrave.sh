#!/bin/sh
# Regenerates the long pieces from make_long.py: ly_long.pdf (LilyPond),
# ms_long.pdf (MuseScore 3) and abc_long.pdf (abcm2ps, with ghostscript as
# the accuracy corpus has it), twenty pages each, and ly_unreadable.pdf, the
# first three pages of ly_long.pdf with the content of the second page
# marked as compressed data that it is not, so that it cannot be decoded.
# Needs Debian's lilypond, musescore3, abcm2ps, ghostscript, qpdf and python3; the tests and the
# benchmark only read the PDFs.
set -eu
cd "$(dirname "$0")"
out=$(pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
python3 "$out/make_long.py"
lilypond -s -o long long.ly
qpdf --deterministic-id --object-streams=generate --compression-level=9 --recompress-flate long.pdf "$out/ly_long.pdf"
QT_QPA_PLATFORM=offscreen musescore3 -o ms.pdf long.musicxml >/dev/null 2>&1
qpdf --deterministic-id --object-streams=generate --compression-level=9 --recompress-flate ms.pdf "$out/ms_long.pdf"
abcm2ps -q -O long.ps long.abc
ps2pdf -sPAPERSIZE=a4 long.ps "$out/abc_long.pdf"
qpdf --empty --pages "$out/ly_long.pdf" 1-3 -- three.pdf
qpdf --qdf --object-streams=disable three.pdf three.qdf
python3 - three.qdf broken.qdf <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
mark = b"%% Contents for page 2\n"
at = data.index(mark) + len(mark)
dict_at = data.index(b"<<", at)
data = data[:dict_at + 2] + b" /Filter /FlateDecode" + data[dict_at + 2:]
open(sys.argv[2], "wb").write(data)
PY
fix-qdf broken.qdf >broken.pdf
qpdf --deterministic-id --object-streams=generate broken.pdf "$out/ly_unreadable.pdf"
