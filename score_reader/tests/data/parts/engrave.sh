#!/usr/bin/env bash
# Engraves the part-building fixtures beside their sources: LilyPond for the
# .ly files, MuseScore 3 for the MusicXML that ms_winds.py writes and the
# score that ms_movements.py writes.
set -euo pipefail
cd "$(dirname "$0")"
for f in ly_split ly_quartet ly_left_out; do
  lilypond -s -o "$f" "$f.ly"
done
python3 ms_winds.py > ms_winds.musicxml
QT_QPA_PLATFORM=offscreen musescore3 -o ms_winds.pdf ms_winds.musicxml >/dev/null 2>&1
python3 ms_movements.py > ms_movements.mscx
QT_QPA_PLATFORM=offscreen musescore3 -o ms_movements.pdf ms_movements.mscx >/dev/null 2>&1
