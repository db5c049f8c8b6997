#!/usr/bin/env bash
# Engraves the transposed-drawing fixtures beside their sources: LilyPond's,
# MuseScore 3's and abcm2ps's (through Ghostscript's ps2pdf).
set -euo pipefail
cd "$(dirname "$0")"
for f in d_major_two_four b_flat_two_lines; do
  lilypond -s -o "$f" "$f.ly"
done
for f in start_repeat d_major_two_four_ms b_flat_two_lines_ms grand_staff_key_change_ms; do
  QT_QPA_PLATFORM=offscreen musescore3 -o "$f.pdf" "$f.musicxml" >/dev/null 2>&1
done
for f in d_major_two_four_abc b_flat_three_four_abc b_flat_two_lines_abc flags_and_dots_abc; do
  abcm2ps -q -O "$f.ps" "$f.abc"
  ps2pdf "$f.ps" "$f.pdf"
  rm "$f.ps"
done
