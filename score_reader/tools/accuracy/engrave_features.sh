#!/bin/sh
# Regenerates the feature corpus: writes the sources and truth files
# (make_features.py), then engraves each piece with LilyPond (ly_NAME.pdf),
# MuseScore 3 from its MusicXML (ms_NAME.pdf) and abcm2ps with ghostscript
# (abc_NAME.pdf), and writes copies of the LilyPond and MuseScore pages whose
# fonts' names are hidden (lyh_NAME.pdf, msh_NAME.pdf). Each truth file is
# checked against the MIDI LilyPond plays from the same source where the
# piece has no repeat (nor a tablature, which plays the notes again, nor
# drums, whose truth is where their notes are printed, nor tremolo strokes,
# which it plays as repeated notes, nor chord names, whose chords it plays,
# nor a piece with bars to be refused, which hold no MIDI notes). Needs Debian's lilypond, musescore3, abcm2ps,
# ghostscript and qpdf; the tool and its test only read the PDFs. With piece
# names (engrave_features.sh NAME...), only those pieces are engraved again.
# The pieces of notation beyond the generated music go to beyond/.
set -eu
cd "$(dirname "$0")"
here=$(pwd)
python3 make_features.py features beyond
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ $# -gt 0 ] || set -- $(cd features && ls *.truth | sed 's/\.truth$//') $(cd beyond && ls *.truth | sed 's/\.truth$//')
for n in "$@"; do
  if [ -e "$here/features/$n.truth" ]; then cd "$here/features"; else cd "$here/beyond"; fi
  lilypond -s -o "$work/ly_$n" "$n.ly"
  if ! grep -q -e ':|' -e TabStaff -e DrumStaff -e ChordNames -e ':16' -e ':32' "$n.ly" && ! grep -q refused "$n.truth"; then
    # Staccato and accented notes play shorter than written.
    onsets=$(grep -q -e '-\.' -e '->' "$n.ly" && echo --onsets || true)
    python3 "$here/check_truth.py" $onsets "$n.truth" "$work/ly_$n.midi"
  fi
  cp "$work/ly_$n.pdf" .
  python3 "$here/hide_font_names.py" "ly_$n.pdf" "lyh_$n.pdf"
  # A piece abcm2ps (or MuseScore) cannot engrave has no source for it.
  if [ -e "$n.musicxml" ]; then
    QT_QPA_PLATFORM=offscreen mscore3 -o "ms_$n.pdf" "$n.musicxml" >/dev/null 2>&1
    python3 "$here/hide_font_names.py" "ms_$n.pdf" "msh_$n.pdf"
  fi
  if [ -e "$n.abc" ]; then
    abcm2ps -q -O "$work/abc_$n.ps" "$n.abc"
    ps2pdf -sPAPERSIZE=a4 "$work/abc_$n.ps" "abc_$n.pdf"
  fi
done
