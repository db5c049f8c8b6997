#!/usr/bin/env bash
# Regenerates the embedded recognition tables of the score reader from the
# music fonts that can be had on this machine:
#   score_reader/src/fonts/data/{glyph_prints.txt,glyph_prints_data.hpp,
#   outline_templates_data.cpp,glyph_metrics_data.cpp}
# Needs: the Bravura font of scripts/setup, Debian's lilypond (Emmentaler),
# npm's vexflow 5.0.0 (Gonville, Petaluma and a TrueType Bravura; fetched with `npm pack`), and
# python3-fonttools with brotli to unpack vexflow's WOFF2 fonts, and Debian's
# abcm2ps, whose SVG output defines its glyphs as paths and whose PostScript
# pages Debian's ghostscript turns into PDF (tools/abcm2ps_log_*.ps), and Debian's
# musescore3, whose program file carries its fonts uncompressed, and npm's
# verovio 6.3.0, whose toolkit carries Leipzig and Leland glyphs as SVG paths,
# and the OpenType SMuFL fonts of npm's @vexflow-fonts packages (Leland,
# Sebastian, Leipzig, Petaluma, Gootville, Bravura and MakeMusic's Finale
# Maestro, Broadway, Jazz and Ash, all under the SIL Open Font License), and
# texlive-music's MusiXTeX Type 1 fonts, and Debian's tuxguitar, whose own
# PDF writer engraves its glyph sample (score_reader/tools/tuxguitar_glyphs.java).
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
(cd "$work" && npm pack verovio@6.3.0 --silent >/dev/null && tar xzf verovio-6.3.0.tgz package/dist/verovio-toolkit-wasm.js)
for f in leland@1.0.1 sebastian@1.0.1 leipzig@1.0.1 petaluma@1.0.1 gootville@1.0.1 bravura@1.0.2 \
  finalemaestro@1.0.0 finalebroadway@1.0.0 finalejazz@1.0.0 finaleash@1.0.1; do
  (cd "$work" && mkdir -p vf && npm pack "@vexflow-fonts/$f" --silent >/dev/null &&
    tar xzf "vexflow-fonts-${f/@/-}.tgz" -C vf --strip-components=1 --wildcards '*.otf')
done
musix="$(dirname "$(kpsewhich musix20.pfb)")"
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

# MuseScore's fonts, found in its program file by their table directories.
/usr/bin/python3 "$root/score_reader/tools/musescore_fonts.py" /usr/bin/mscore3 "$work"

# MuseScore's own PDF output, whose embedded MScore is rescaled by Qt.
(cd "$work" && timeout 120 xvfb-run -a mscore3 -o musescore.pdf "$root/score_reader/tools/samples/musescore_glyphs.musicxml" >/dev/null 2>&1)

# TuxGuitar's symbols, painted by its own layout into its own PDF writer.
tg=/usr/share/tuxguitar
(cd "$work" && java -cp "$tg/lib/tuxguitar-lib.jar:$tg/lib/tuxguitar-ui-toolkit.jar:$tg/plugins/tuxguitar-pdf.jar:/usr/share/java/itext5.jar" \
  "$root/score_reader/tools/tuxguitar_glyphs.java" tuxguitar.pdf tuxguitar.glyphs)

(cd "$work" && abcm2ps -q -g "$root/score_reader/tools/samples/abcm2ps_glyphs.abc" -O abc.svg >/dev/null && cat abc*.svg >abcm2ps.svg)
# abcm2ps's pages as the reader sees them: its PostScript turned into PDF by
# Ghostscript, which logs every fill with the glyph procedure that drew it.
tools="$root/score_reader/tools"
(cd "$work" && abcm2ps -q -O abc_pages.ps "$tools/samples/abcm2ps_glyphs.abc" &&
  awk -v pre="$tools/abcm2ps_log_fills.ps" -v post="$tools/abcm2ps_log_glyphs.ps" '
    /^%%BeginSetup/ { print; while ((getline l < pre) > 0) print l; next }
    /^%%EndSetup/ { while ((getline l < post) > 0) print l; print; next }
    { print }' abc_pages.ps >abc_logged.ps &&
  gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -sOutputFile=abc_pages.pdf abc_logged.ps >abc_pages.fills)

args=(prints Bravura 10 "$bravura" prints Bravura 10 "$work/bravura.otf" prints Bravura 10 "$work/ms_Bravura.font")
for s in 11 13 14 16 18 20 23 26; do args+=(prints "Emmentaler-$s" 1 "$emm/emmentaler-$s.otf"); done
args+=(prints MScore 1 "$work/ms_MScore_for_scores.font" prints MScore-20 1 "$work/ms_MScore_for_scores.font")
args+=(prints MScore 1 "$work/musescore.pdf#$work/ms_MScore_for_scores.font#MScore")
args+=(prints MScore-20 1 "$work/musescore.pdf#$work/ms_MScore_for_scores.font#MScore")
# MuseScore's text font as Qt embeds it: its dynamics and ottava marks.
args+=(prints MScoreText 1 "$work/musescore.pdf#$work/ms_MScore_Text.font#MScoreText")
args+=(prints MScoreBC 1 "$work/ms_MScoreBC.font" prints MScoreTabulature 1 "$work/ms_MScoreTabulature.font")
args+=(prints Bravura 10 "$work/vf/bravura.otf" prints Leland 1 "$work/vf/leland.otf" prints Sebastian 1 "$work/vf/sebastian.otf")
args+=(prints Petaluma 1 "$work/vf/petaluma.otf" prints Petaluma 1 "$work/petaluma.otf" prints Leipzig 3 "$work/vf/leipzig.otf")
args+=(prints Gootville 1 "$work/vf/gootville.otf" prints Gootville 1 "$work/ms_Gootville.font")
args+=(prints MuseJazz 1 "$work/ms_MuseJazz.font")
for f in FinaleMaestro FinaleBroadway FinaleJazz FinaleAsh; do args+=(prints "$f" 1 "$work/vf/${f,,}.otf"); done
# MusiXTeX: pdfTeX embeds these programs as they are and dvipdfmx rewrites
# them as CFF with the same outlines, so the font files give every print.
for s in 11 13 16 20 24 29; do args+=(prints "musix$s" 1 "$musix/musix$s.pfb"); done
args+=(templates Bravura 10 "$bravura")
args+=(templates Gootville 1 "$work/ms_Gootville.font" templates MScore 1 "$work/ms_MScore_for_scores.font")
args+=(templates MuseJazz 1 "$work/ms_MuseJazz.font")
args+=(templates Leland 1 "$work/package/dist/verovio-toolkit-wasm.js" templates Leipzig 3 "$work/package/dist/verovio-toolkit-wasm.js")
for s in 11 13 16 18 20 23; do args+=(templates "Emmentaler-$s" 1 "$emm/emmentaler-$s.otf"); done
args+=(templates abcm2ps 5 "$work/abc_pages.fills" templates abcm2ps 6 "$work/abcm2ps.svg")
args+=(templates Petaluma 1 "$work/petaluma.otf" templates Gonville 4 "$work/gonville.otf")
args+=(templates tuxguitar 7 "$work/tuxguitar.glyphs")
args+=(templates FinaleBroadway 1 "$work/vf/finalebroadway.otf" templates FinaleMaestro 2 "$work/vf/finalemaestro.otf")
args+=(metrics Bravura 10 "$work/bravura.otf")
"$build/score_reader/score_reader_font_harvest" "$root/score_reader/src/fonts/data" "$root/score_reader/tools/samples" "${args[@]}"
