#!/bin/sh
# Engraves the fixtures found on mixed pieces (src/: each a LilyPond, ABC or
# MusicXML source with the notes each bar holds, NAME.notes) into this folder:
# LilyPond's, abcm2ps's (made PDF by ghostscript) and MuseScore 3's. Needs
# Debian's lilypond, abcm2ps, ghostscript and musescore3; the tests only read
# the PDFs.
set -eu
cd "$(dirname "$0")"
out=$(pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd src
for f in *.ly; do
  [ -f "$f" ] || continue
  lilypond -s -o "$work/${f%.ly}" "$f"
  cp "$work/${f%.ly}.pdf" "$out/"
done
for f in *.abc; do
  [ -f "$f" ] || continue
  abcm2ps -q -O "$work/${f%.abc}.ps" "$f"
  ps2pdf -sPAPERSIZE=a5 "$work/${f%.abc}.ps" "$out/${f%.abc}.pdf"
done
for f in *.musicxml; do
  [ -f "$f" ] || continue
  QT_QPA_PLATFORM=offscreen mscore3 -o "$out/${f%.musicxml}.pdf" "$f" >/dev/null 2>&1
done
