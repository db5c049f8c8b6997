#!/bin/sh
# Engraves the score follower's test score (Debian's lilypond). The tests
# read only the PDF.
set -eu
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
lilypond -s -o "$work/follow" follow.ly
cp "$work/follow.pdf" follow.pdf
