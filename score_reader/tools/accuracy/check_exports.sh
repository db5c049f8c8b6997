#!/bin/sh
# Lays the MIDI file the default export writes of each PDF of a folder (its
# repeats not followed) beside the truth of its piece, as check_truth.py lays
# an engraver's own MIDI file: a bar the export pads, adds or loses moves the
# notes after it, and the piece is listed with its differences.
#
#   check_exports.sh BUILD_DIR FOLDER [PDF...]
#
# BUILD_DIR holds score_reader/score_reader_export_midi; FOLDER the PDFs
# (ENGRAVER_PIECE.pdf) beside PIECE.truth. Prints a line per PDF (exported
# and played as written, exported but played otherwise, or refused) and the
# counts.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 2 ] || { echo "usage: check_exports.sh BUILD_DIR FOLDER [PDF...]" >&2; exit 2; }
tool=$1/score_reader/score_reader_export_midi
folder=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ $# -gt 0 ] || set -- $(cd "$folder" && ls ./*.pdf | sed 's|^\./||')
same=0 other=0 refused=0
for pdf in "$@"; do
  piece=${pdf#*_}
  piece=${piece%.pdf}
  if ! "$tool" "$folder/$pdf" "$work/out.mid" 2>"$work/err"; then
    echo "$pdf: refused: $(cat "$work/err")"
    refused=$((refused + 1))
  elif python3 "$here/check_export_play.py" "$folder/$piece.truth" "$work/out.mid" >"$work/diff" 2>&1; then
    same=$((same + 1))
  else
    echo "$pdf: played otherwise: $(head -3 "$work/diff" | tr '\n' ' ')"
    other=$((other + 1))
  fi
done
echo "$same exported as written, $other played otherwise, $refused refused"
