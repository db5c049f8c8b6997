#!/bin/sh
# Engraves the follower's performance corpus (Debian's lilypond). The
# benchmark and the tests read only the PDFs.
set -eu
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for ly in *.ly; do
  name=${ly%.ly}
  lilypond -s -o "$work/$name" "$ly"
  cp "$work/$name.pdf" "$name.pdf"
done
