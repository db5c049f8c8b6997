#!/bin/sh
# Makes and engraves the mixed pieces of a range of seeds:
#
#   engrave_mixed.sh FIRST[-LAST] FOLDER
#
# writes each piece's sources and truth (make_corpus.py --mixed, named
# mixLEVEL_SEED) into FOLDER and engraves them with LilyPond (ly_NAME.pdf),
# MuseScore 3 from the MusicXML (ms_NAME.pdf) and abcm2ps with ghostscript
# (abc_NAME.pdf), four LilyPond and abcm2ps runs at once and MuseScore in one
# process. Each truth file is checked against LilyPond's MIDI, and against
# MuseScore's where the piece has no repeat (MuseScore plays repeats out);
# every engraving must hold the pages written and MuseScore's the systems
# written (from the measure positions it exports), and abcm2ps may break no
# line of its own. A piece that fails a
# check is reported and its PDFs removed, so that the accuracy tool reads
# only pieces whose truth holds. Needs Debian's lilypond, musescore3,
# abcm2ps, ghostscript and qpdf.
#
# The accuracy over them: score_reader_accuracy --levels FOLDER.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
[ $# -eq 2 ] || { echo "usage: engrave_mixed.sh FIRST[-LAST] FOLDER" >&2; exit 2; }
mkdir -p "$2"
cd "$2"
names=$(python3 "$here/make_corpus.py" --mixed "$1" .)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A piece an engraver cannot set is left out below, not the whole range.
printf '%s\n' $names | xargs -P 4 -I @ lilypond -s -o "$work/ly_@" @.ly || true
printf '%s\n' $names | xargs -P 4 -I @ sh -c \
  'abcm2ps -O "$1/abc_$2.ps" "$2.abc" >"$1/abc_$2.log" 2>&1 && ps2pdf -sPAPERSIZE=a4 "$1/abc_$2.ps" "$1/abc_$2.pdf"' \
  sh "$work" @ || true
{
  printf '['
  sep=
  for n in $names; do
    printf '%s{"in": "%s.musicxml", "out": ["%s/ms_%s.pdf", "%s/ms_%s.mid", "%s/ms_%s.mpos"]}' \
      "$sep" "$n" "$work" "$n" "$work" "$n" "$work" "$n"
    sep=,
  done
  printf ']\n'
} >"$work/job.json"
QT_QPA_PLATFORM=offscreen mscore3 -j "$work/job.json" >"$work/mscore.log" 2>&1 || true
failed=0
for n in $names; do
  ok=1
  python3 "$here/check_truth.py" "$n.truth" "$work/ly_$n.midi" || ok=0
  if ! grep -q '<repeat ' "$n.musicxml" && [ -f "$work/ms_$n.mid" ]; then
    python3 "$here/check_truth.py" "$n.truth" "$work/ms_$n.mid" || ok=0
  fi
  [ -f "$work/ms_$n.mpos" ] && python3 "$here/check_truth.py" --systems "$n.systems" "$work/ms_$n.mpos" || ok=0
  pages=$(wc -w <"$n.systems")
  # abcm2ps breaks a line too full for the page where the source has none:
  # its systems are then not the ones the truth holds.
  if grep -q 'Line overfull' "$work/abc_$n.log" 2>/dev/null; then
    echo "$n: abcm2ps broke a line the source does not"
    ok=0
  fi
  for e in ly ms abc; do
    if [ ! -f "$work/${e}_$n.pdf" ] || [ "$(qpdf --show-npages "$work/${e}_$n.pdf")" != "$pages" ]; then
      echo "$n: the $e engraving does not hold $pages pages"
      ok=0
    fi
  done
  if [ $ok = 1 ]; then
    for e in ly ms abc; do cp "$work/${e}_$n.pdf" .; done
  else
    rm -f "ly_$n.pdf" "ms_$n.pdf" "abc_$n.pdf"
    echo "$n: left out"
    failed=$((failed + 1))
  fi
done
echo "$(printf '%s\n' $names | wc -l) pieces, $failed left out"
