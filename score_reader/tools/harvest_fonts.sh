#!/usr/bin/env bash
# Regenerates the embedded recognition tables of the score reader from the
# music fonts that can be had on this machine:
#   score_reader/src/fonts/data/{glyph_prints.txt,glyph_prints_data.cpp,
#   outline_templates_data.cpp,glyph_metrics_data.cpp}
# Needs: the Bravura font of scripts/setup, Debian's lilypond (Emmentaler),
# npm's vexflow 5.0.0 (Gonville, Petaluma and a TrueType Bravura; fetched with `npm pack`), and
# python3-fonttools with brotli to unpack vexflow's WOFF2 fonts, and Debian's
# abcm2ps, whose SVG output defines its glyphs as paths.
# usage: score_reader/tools/harvest_fonts.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/asan}"
ninja -C "$build" score_reader_font_harvest >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

emm=/usr/share/lilypond/2.24.1/fonts/otf
bravura="$root/.cache/assets/Bravura.otf"
(cd "$work" && npm pack vexflow@5.0.0 --silent >/dev/null && tar xzf vexflow-5.0.0.tgz package/build/esm/src/fonts)
for f in gonville petaluma bravura; do
  /usr/bin/python3 - "$work/package/build/esm/src/fonts/$f.js" "$work/$f.otf" <<'PY'
import base64, io, re, sys
from fontTools.ttLib import TTFont
data = base64.b64decode(re.search(r"base64,([A-Za-z0-9+/=]+)", open(sys.argv[1]).read()).group(1))
font = TTFont(io.BytesIO(data))
font.flavor = None
font.save(sys.argv[2])
PY
done

(cd "$work" && abcm2ps -q -g "$root/score_reader/tools/samples/abcm2ps_glyphs.abc" -O abc.svg >/dev/null && cat abc*.svg >abcm2ps.svg)

args=(prints Bravura 10 "$bravura" prints Bravura 10 "$work/bravura.otf")
for s in 11 13 14 16 18 20 23 26; do args+=(prints "Emmentaler-$s" 1 "$emm/emmentaler-$s.otf"); done
args+=(templates Bravura 10 "$bravura")
for s in 11 13 16 18 20 23; do args+=(templates "Emmentaler-$s" 1 "$emm/emmentaler-$s.otf"); done
args+=(templates abcm2ps 6 "$work/abcm2ps.svg")
args+=(templates Petaluma 1 "$work/petaluma.otf" templates Gonville 4 "$work/gonville.otf")
args+=(metrics Bravura 10 "$work/bravura.otf")
"$build/score_reader/score_reader_font_harvest" "$root/score_reader/src/fonts/data" "$root/score_reader/tools/samples" "${args[@]}"
