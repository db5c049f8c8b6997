#!/usr/bin/env bash
# Engraves the transposed-drawing fixtures beside their sources with LilyPond.
set -euo pipefail
cd "$(dirname "$0")"
for f in d_major_two_four; do
  lilypond -s -o "$f" "$f.ly"
done
