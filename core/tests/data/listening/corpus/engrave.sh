#!/bin/sh
# Engraves the follower's performance corpus (Debian's lilypond), and has
# LilyPond play each piece as well, repeats unfolded, into a MIDI file of
# the same name: the benchmark and the tests read the PDFs, and the tests
# check that each reads as those MIDI files play.
set -eu
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for ly in *.ly; do
  name=${ly%.ly}
  lilypond -s -o "$work/$name" "$ly"
  cp "$work/$name.pdf" "$name.pdf"
  sed -e 's/^\\new Staff {/\\unfoldRepeats \\new Staff {/' -e 's/^\\layout { }$/\\midi { }/' "$ly" >"$work/$name.play.ly"
  lilypond -s -o "$work/$name" "$work/$name.play.ly"
  cp "$work/$name.midi" "$name.midi"
done
