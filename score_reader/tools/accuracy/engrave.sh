#!/bin/sh
# Regenerates the accuracy corpus: writes the sources and truth files
# (make_corpus.py), then engraves each piece with LilyPond (ly_NAME.pdf),
# MuseScore 3 from its MusicXML (ms_NAME.pdf) and abcm2ps with ghostscript
# (abc_NAME.pdf). Each truth file is checked against the MIDI LilyPond plays
# from the same source, and against MuseScore's where the piece has no
# repeat (MuseScore plays repeats out). Needs Debian's lilypond, musescore3,
# abcm2ps and ghostscript; the tool and its test only read the PDFs.
set -eu
cd "$(dirname "$0")"
here=$(pwd)
python3 make_corpus.py corpus
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd corpus
for f in *.truth; do
  n=${f%.truth}
  lilypond -s -o "$work/ly_$n" "$n.ly"
  python3 "$here/check_truth.py" "$n.truth" "$work/ly_$n.midi"
  cp "$work/ly_$n.pdf" .
  QT_QPA_PLATFORM=offscreen mscore3 -o "ms_$n.pdf" "$n.musicxml" >/dev/null 2>&1
  if ! grep -q '<repeat ' "$n.musicxml"; then
    QT_QPA_PLATFORM=offscreen mscore3 -o "$work/ms_$n.mid" "$n.musicxml" >/dev/null 2>&1
    python3 "$here/check_truth.py" "$n.truth" "$work/ms_$n.mid"
  fi
  abcm2ps -q -O "$work/abc_$n.ps" "$n.abc"
  ps2pdf -sPAPERSIZE=a4 "$work/abc_$n.ps" "abc_$n.pdf"
done
