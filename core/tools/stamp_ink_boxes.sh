#!/usr/bin/env bash
# Measures the stamp texts with the fonts the page painter draws them in and
# prints the rows of the stamp ink-box table (core/src/markup/geometry/stamp_extents.cpp);
# then lists every row that differs from the table (exit status 1 if any).
# Fonts: the Bravura font of scripts/setup; Ubuntu Light 0.83, the GUI
# toolkit's proportional font, from npm's ubuntu-fontface 0.1.13; Noto Music
# 2.003 from npm's @fontsource/noto-music 5.3.0 (fetched with `npm pack`).
# usage: core/tools/stamp_ink_boxes.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/asan}"
ninja -C "$build" core_stamp_ink_boxes >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm pack ubuntu-fontface@0.1.13 --silent >/dev/null &&
  tar xzf ubuntu-fontface-0.1.13.tgz package/fonts/original-pack/Ubuntu-L.ttf)
(cd "$work" && npm pack @fontsource/noto-music@5.3.0 --silent >/dev/null &&
  tar xzf fontsource-noto-music-5.3.0.tgz package/files/noto-music-music-400-normal.woff)
"$build/core/core_stamp_ink_boxes" "$work/package/fonts/original-pack/Ubuntu-L.ttf" \
  "$work/package/files/noto-music-music-400-normal.woff" "$root/.cache/assets/Bravura.otf" | tee "$work/rows.txt"
grep -E '^    \{"[a-z]+:' "$root/core/src/markup/geometry/stamp_extents.cpp" >"$work/table.txt" || true
if ! diff "$work/table.txt" "$work/rows.txt" >"$work/diff.txt"; then
  echo "rows that differ from the table (< table, > measured):" >&2
  cat "$work/diff.txt" >&2
  exit 1
fi
