#!/usr/bin/env bash
# Writes chord_builder_open.png: the editors window test's frame of the chord
# builder open under its stamp, drawn by the program under Xvfb. Run from a
# build tree's parent after building client_tests; look at the picture
# before committing it.
set -euo pipefail
build=${1:-build/asan}
TOLVARINE_WRITE_REFERENCE=1 xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$build/client/client_tests" --gtest_filter='EditorsWindow.TheChordBuilderUnderItsStamp'
