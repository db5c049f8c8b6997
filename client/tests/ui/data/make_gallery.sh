#!/usr/bin/env bash
# Writes the widget gallery references (gallery_<theme>.ppm, the screenshot
# averaged over 4 x 4 blocks) from the sanitizer build's test under Xvfb.
# Look at them before committing: they are what the test then holds to.
set -euo pipefail
cd "$(dirname "$0")/../../../.."
TOLVARINE_WRITE_REFERENCES=1 xvfb-run -a -s "-screen 0 1280x1024x24" \
  build/asan/client/client_tests --gtest_filter='GalleryWindow.*'
