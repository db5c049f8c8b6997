#!/usr/bin/env bash
# Engraves the transposed-drawing fixtures beside their sources: LilyPond's
# and MuseScore 3's.
set -euo pipefail
cd "$(dirname "$0")"
for f in d_major_two_four; do
  lilypond -s -o "$f" "$f.ly"
done
for f in start_repeat d_major_two_four_ms; do
  QT_QPA_PLATFORM=offscreen musescore3 -o "$f.pdf" "$f.musicxml" >/dev/null 2>&1
done
