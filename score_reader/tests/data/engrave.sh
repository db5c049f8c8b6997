#!/bin/sh
# Regenerates the engraved fixture PDFs from the sources in src/.
# Needs Debian's lilypond, abcm2ps, ghostscript, musescore3, texlive-music,
# texlive-fonts-recommended, tuxguitar, qpdf, python3 and librsvg2-bin (rsvg-convert), and
# npm's verovio (fetched into a temporary folder: VEROVIO=6.3.0 by default).
# All installed by hand: the tests only read the PDFs.
set -eu
cd "$(dirname "$0")"
out=$(pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp src/* "$work"/
cd "$work"
for f in ly_piano ly_violin ly_guitar ly_choir ly_keys ly_meters ly_clefs ly_stems ly_voices ly_ties ly_cross ly_cross_opening ly_form ly_tuplets ly_tuplet_rests ly_cues; do
  lilypond -s -o "$f" "$f.ly"
  cp "$f.pdf" "$out/$f.pdf"
done
# Guitar tablature under a staff (standard and drop-D tuning, the latter said
# by a "6 = D" over the music), tablature alone, and MuseScore's tablature
# staff of the same piece (MusicXML written by ms_tab.py).
for f in ly_tab ly_tab_dropd ly_tab_alone; do
  lilypond -s -o "$f" "$f.ly"
  cp "$f.pdf" "$out/"
done
# The same page with every glyph drawn as an outline (fret digits as paths).
gs -q -dNOPAUSE -dBATCH -sDEVICE=pdfwrite -dNoOutputFonts -sOutputFile="$out/ly_tab_outlined.pdf" "$out/ly_tab.pdf"
python3 ms_tab.py > ms_tab.musicxml
QT_QPA_PLATFORM=offscreen musescore3 -o ms_tab.pdf ms_tab.musicxml >/dev/null 2>&1
cp ms_tab.pdf "$out/"
# Every bar opening with a clef and a time signature, as a staff of
# tablature read as notes does.
lilypond -s -o ly_clef_meter_starts ly_clef_meter_starts.ly
cp ly_clef_meter_starts.pdf "$out/"
# Repeat barlines, segno and coda signs and jump words (the scene's form marks).
lilypond -s -o ly_repeats ly_repeats.ly
cp ly_repeats.pdf "$out/"
python3 ms_repeats.py > ms_repeats.musicxml
QT_QPA_PLATFORM=offscreen musescore3 -o ms_repeats.pdf ms_repeats.musicxml >/dev/null 2>&1
cp ms_repeats.pdf "$out/"
# The play-order pieces (src/play_order.py writes each as LilyPond and
# MusicXML): a repeat with two endings and D.C. al Fine, D.S. al Coda, and a
# note tied over the line break.
python3 play_order.py .
for n in form_voltas form_coda tie_break; do
  lilypond -s -o "ly_$n" "$n.ly"
  QT_QPA_PLATFORM=offscreen musescore3 -o "ms_$n.pdf" "$n.musicxml" >/dev/null 2>&1
  cp "ly_$n.pdf" "ms_$n.pdf" "$out/"
done
# Dynamics with hairpins, articulations over stems up and down, and
# hairpins over line breaks (the mark readers), from LilyPond and MuseScore.
for f in dynamics articulations hairpin_break; do
  lilypond -s -o ly_$f ly_$f.ly
  cp ly_$f.pdf "$out/"
  python3 ms_marks.py "${f#hairpin_}" > ms_$f.musicxml
  QT_QPA_PLATFORM=offscreen musescore3 -o ms_$f.pdf ms_$f.musicxml >/dev/null 2>&1
  cp ms_$f.pdf "$out/"
done
abcm2ps -q -O abc_tune.ps abc_tune.abc
ps2pdf -sPAPERSIZE=a5 abc_tune.ps abc_tune.pdf
cp abc_tune.pdf "$out/"
# Every note written apart, so that abcm2ps draws each flag and accidental.
abcm2ps -q -O abc_values.ps abc_values.abc
ps2pdf abc_values.ps "$out/abc_values.pdf"
# Whole and half rests, which abcm2ps fills as rectangles, on and off the
# staff, beside beams and beam stubs that lie on staff lines.
abcm2ps -q -O abc_rests.ps abc_rests.abc
ps2pdf abc_rests.ps "$out/abc_rests.pdf"
# Triplets and a sextuplet with italic numbers over beams and brackets.
abcm2ps -q -O abc_triplets.ps abc_triplets.abc
ps2pdf abc_triplets.ps "$out/abc_triplets.pdf"
# Grace notes, one with a natural after a flat set close to the note before
# it (the notes each bar holds: src/abc_graces.notes).
abcm2ps -q -O abc_graces.ps abc_graces.abc
ps2pdf abc_graces.ps "$out/abc_graces.pdf"
QT_QPA_PLATFORM=offscreen musescore3 -o ms_piece.pdf ms_piece.musicxml >/dev/null 2>&1
cp ms_piece.pdf "$out/"
# Tuplets shown as ratios, a duplet's "2:3" among them, and the same page
# with its fonts' names hidden.
QT_QPA_PLATFORM=offscreen musescore3 -o ms_duplet_ratios.pdf ms_duplet_ratios.musicxml >/dev/null 2>&1
cp ms_duplet_ratios.pdf "$out/"
python3 "$out/../../tools/accuracy/hide_font_names.py" ms_duplet_ratios.pdf "$out/msh_duplet_ratios.pdf"
# The same piece with MuseScore's Bravura as the music font.
QT_QPA_PLATFORM=offscreen musescore3 -o ms_bravura.pdf ms_bravura.mscx >/dev/null 2>&1
cp ms_bravura.pdf "$out/"
# A grand staff with cross-staff beams, as MuseScore lays it out.
QT_QPA_PLATFORM=offscreen musescore3 -o ms_cross.pdf ms_cross.musicxml >/dev/null 2>&1
cp ms_cross.pdf "$out/"
# A grand staff opening with a run that goes on down on the lower staff.
QT_QPA_PLATFORM=offscreen musescore3 -o ms_cross_opening.pdf ms_cross_opening.musicxml >/dev/null 2>&1
cp ms_cross_opening.pdf "$out/"
# Every clef kind MuseScore draws as one glyph, a bar-repeat sign, and a
# percussion staff; and a dense piano page (written by ms_dense.py).
python3 ms_dense.py > ms_dense.mscx
for f in ms_clefs ms_dense; do
  QT_QPA_PLATFORM=offscreen musescore3 -o $f.pdf $f.mscx >/dev/null 2>&1
  cp $f.pdf "$out/"
done
# Pages drawn as bare paths: verovio's SVG (every music glyph a <use> of a
# path) turned into PDF by cairo, with verovio's default Leipzig font and
# with Bravura, and a page of marks (articulations, ornament, tuplet, ties).
npm init -y >/dev/null
npm install --no-audit --no-fund --loglevel=error "verovio@${VEROVIO:-6.3.0}" >/dev/null
node render_verovio.mjs vrv_piece.mei vrv_piece.svg
node render_verovio.mjs vrv_piece.mei vrv_bravura.svg Bravura
node render_verovio.mjs vrv_marks.mei vrv_marks.svg
for f in vrv_piece vrv_bravura vrv_marks; do
  rsvg-convert -f pdf -o "$out/$f.pdf" "$f.svg"
done
etex -interaction=batchmode tex_piece.tex >/dev/null
dvipdfmx -q tex_piece.dvi
cp tex_piece.pdf "$out/"
# Pages whose music fonts hide their names: generated names, no glyph names,
# an opaque embedded program (see src/disguise_fonts.py); or, with
# --rename-only, a generated name alone.
disguise() {  # [--rename-only] IN OUT OLD=NEW...
  flags=
  if [ "$1" = --rename-only ]; then flags=$1; shift; fi
  src=$1 dst=$2
  shift 2
  qpdf --qdf --object-streams=disable "$out/$src" plain.qdf
  python3 disguise_fonts.py $flags plain.qdf disguised.qdf "$@"
  fix-qdf disguised.qdf > fixed.qdf
  qpdf --object-streams=generate --compress-streams=y --recompress-flate --deterministic-id fixed.qdf "$out/$dst"
}
disguise ly_violin.pdf ly_violin_disguised.pdf Emmentaler-20=TT5F1CA0B1t00 Emmentaler-11=CairoFont-3-0
disguise ly_piano.pdf ly_piano_disguised.pdf Emmentaler-20=CairoFont-12-0
disguise ly_choir.pdf ly_choir_disguised.pdf Emmentaler-20=QXWZRT+F7
disguise --rename-only ly_piano.pdf ly_piano_renamed.pdf Emmentaler-20=CairoFont-12-0
# MuseScore's MScore, a Type 0 font of TrueType outlines, under a printer
# driver's name.
disguise ms_piece.pdf ms_piece_disguised.pdf MScore=TT4F2A01C3t00
# TuxGuitar's own layout and PDF writer, driven by the glyph harvesting tool.
tg=/usr/share/tuxguitar
java -cp "$tg/lib/tuxguitar-lib.jar:$tg/lib/tuxguitar-ui-toolkit.jar:$tg/plugins/tuxguitar-pdf.jar:/usr/share/java/itext5.jar" \
  "$out/../../tools/tuxguitar_glyphs.java" tuxguitar_piece.pdf tuxguitar_piece.glyphs
cp tuxguitar_piece.pdf "$out/"
# Bars with known notes (bars/): make_sources.py writes each piece's LilyPond
# and MusicXML sources and the notes of its bars; LilyPond engraves every
# piece, MuseScore 3 those with a MusicXML source. Each engraver's MIDI of the
# same source is checked against the notes file (check_midi.py); MuseScore
# plays the repeat of "pickup", so that one is checked through LilyPond only.
python3 "$out/bars/make_sources.py" "$out/bars"
for f in "$out"/bars/*.ly; do
  n=$(basename "$f" .ly)
  lilypond -s -o "ly_$n" "$f"
  python3 "$out/bars/check_midi.py" "$out/bars/$n.notes" "ly_$n.midi"
  cp "ly_$n.pdf" "$out/bars/"
done
for f in "$out"/bars/*.musicxml; do
  n=$(basename "$f" .musicxml)
  QT_QPA_PLATFORM=offscreen musescore3 -o "ms_$n.pdf" "$f" >/dev/null 2>&1
  QT_QPA_PLATFORM=offscreen musescore3 -o "ms_$n.mid" "$f" >/dev/null 2>&1
  [ "$n" = pickup ] || python3 "$out/bars/check_midi.py" "$out/bars/$n.notes" "ms_$n.mid"
  cp "ms_$n.pdf" "$out/bars/"
done
# The mark readers' song (two verses, hyphens, an extender, words broken over
# the system break) and lead sheet, written by marks_sources.py for both
# engravers.
python3 marks_sources.py .
for f in ly_song ly_chords; do
  lilypond -s -o "$f" "$f.ly"
  cp "$f.pdf" "$out/"
done
for f in ms_song ms_chords; do
  QT_QPA_PLATFORM=offscreen musescore3 -o "$f.pdf" "$f.musicxml" >/dev/null 2>&1
  cp "$f.pdf" "$out/"
done
# Error-path fixtures.
head -c 1500 "$out/ly_violin.pdf" > "$out/truncated.pdf"
qpdf --encrypt secret owner 256 -- "$out/ly_violin.pdf" "$out/encrypted_user.pdf"
qpdf --encrypt "" owner 256 -- "$out/ly_violin.pdf" "$out/encrypted_empty.pdf"
