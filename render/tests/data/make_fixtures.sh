#!/bin/sh
# Builds the multi-page fixtures from the engraved pages of the score reader's
# fixtures with qpdf (and its fix-qdf), both from Debian's qpdf package:
#   pages.pdf        LilyPond (A5), MuseScore (A4, turned a quarter), abcm2ps
#                    (letter, cropped to 540 x 720) and MusiXTeX (A4) pages
#   broken_page.pdf  pages.pdf with a page that cannot be found inserted as
#                    the third of five
#   no_pages.pdf     a page tree of no pages
#   form.pdf         a page of text with a filled text field and a check box
#                    (written by make_pictures.py)
#   scan.pdf         a page that is one grey picture of a scanned score
#                    (written by make_pictures.py)
# The tests only read the PDFs.
set -eu
cd "$(dirname "$0")"
engraved=../../../score_reader/tests/data
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
qpdf --deterministic-id --empty --pages "$engraved/ly_piano.pdf" "$engraved/ms_piece.pdf" "$engraved/abc_tune.pdf" \
  "$engraved/tex_piece.pdf" -- "$work/joined.pdf"
qpdf --rotate=+90:2 --qdf --object-streams=disable --deterministic-id "$work/joined.pdf" "$work/pages.qdf"
# The third page object is the one that follows the "%% Page 3" comment.
awk '/^%% Page 3$/ { page = 1 } page && /^  \/Type \/Page$/ { print "  /CropBox [ 36 36 576 756 ]"; page = 0 } { print }' \
  "$work/pages.qdf" >"$work/cropped.qdf"
fix-qdf "$work/cropped.qdf" >"$work/fixed.qdf"
qpdf --deterministic-id "$work/fixed.qdf" pages.pdf
# The page tree counts five pages; its third kid is a page node that claims
# one page and holds none, so page index 2 cannot be found while the pages
# before and after it (the four of pages.pdf) can.
qpdf --qdf --object-streams=disable --deterministic-id pages.pdf "$work/pages2.qdf"
size=$(sed -n 's|^  /Size \([0-9]*\)$|\1|p' "$work/pages2.qdf")
awk -v empty="$size" '
  /^2 0 obj$/ { root = 1 }
  root && /^  \/Count 4$/ { print "  /Count 5"; root = 0; next }
  /^  \/Kids \[$/ { kids = 1; n = 0; print; next }
  kids && /^  \]$/ { kids = 0 }
  kids { n++; if (n == 3) print "    " empty " 0 R" }
  /^xref$/ { print empty " 0 obj\n<< /Type /Pages /Count 1 /Kids [ ] /Parent 2 0 R >>\nendobj\n" }
  { print }' "$work/pages2.qdf" >"$work/broken.qdf"
fix-qdf "$work/broken.qdf" >"$work/broken.pdf"
qpdf --deterministic-id "$work/broken.pdf" broken_page.pdf
qpdf --empty --deterministic-id no_pages.pdf
python3 make_pictures.py "$work/form.raw" "$work/scan.raw"
qpdf --deterministic-id "$work/form.raw" form.pdf
qpdf --deterministic-id --compress-streams=y "$work/scan.raw" scan.pdf
