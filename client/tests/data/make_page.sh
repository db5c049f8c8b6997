#!/usr/bin/env bash
# Renders the first page of a LilyPond score with MuPDF into the page image
# the board's window test shows.
set -euo pipefail
cd "$(dirname "$0")"
mutool draw -q -r 36 -c rgb -o page_violin.png ../../../score_reader/tests/data/ly_violin.pdf 1
