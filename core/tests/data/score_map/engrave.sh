#!/usr/bin/env bash
# Engraves the score-map fixtures beside their sources with LilyPond.
set -euo pipefail
cd "$(dirname "$0")"
for f in ly_trio; do
  lilypond -s -o "$f" "$f.ly"
done
