#!/bin/sh
# Regenerates the engraved fixture PDFs from the sources in src/.
# Needs Debian's lilypond, abcm2ps, ghostscript, musescore3, texlive-music,
# texlive-fonts-recommended, tuxguitar and qpdf (installed by hand: the tests only read the PDFs).
set -eu
cd "$(dirname "$0")"
out=$(pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp src/* "$work"/
cd "$work"
for f in ly_piano ly_violin ly_guitar ly_choir; do
  lilypond -s -o "$f" "$f.ly"
  cp "$f.pdf" "$out/$f.pdf"
done
abcm2ps -q -O abc_tune.ps abc_tune.abc
ps2pdf -sPAPERSIZE=a5 abc_tune.ps abc_tune.pdf
cp abc_tune.pdf "$out/"
QT_QPA_PLATFORM=offscreen musescore3 -o ms_piece.pdf ms_piece.musicxml >/dev/null 2>&1
cp ms_piece.pdf "$out/"
# The same piece with MuseScore's Bravura as the music font.
QT_QPA_PLATFORM=offscreen musescore3 -o ms_bravura.pdf ms_bravura.mscx >/dev/null 2>&1
cp ms_bravura.pdf "$out/"
etex -interaction=batchmode tex_piece.tex >/dev/null
dvipdfmx -q tex_piece.dvi
cp tex_piece.pdf "$out/"
# TuxGuitar's own layout and PDF writer, driven by the glyph harvesting tool.
tg=/usr/share/tuxguitar
java -cp "$tg/lib/tuxguitar-lib.jar:$tg/lib/tuxguitar-ui-toolkit.jar:$tg/plugins/tuxguitar-pdf.jar:/usr/share/java/itext5.jar" \
  "$out/../../tools/tuxguitar_glyphs.java" tuxguitar_piece.pdf tuxguitar_piece.glyphs
cp tuxguitar_piece.pdf "$out/"
# Error-path fixtures.
head -c 1500 "$out/ly_violin.pdf" > "$out/truncated.pdf"
qpdf --encrypt secret owner 256 -- "$out/ly_violin.pdf" "$out/encrypted_user.pdf"
qpdf --encrypt "" owner 256 -- "$out/ly_violin.pdf" "$out/encrypted_empty.pdf"
