#!/bin/sh
# Regenerates the engraved PDFs the library tests read, from src/.
# Needs Debian's lilypond, musescore3, qpdf and python3 (installed by hand:
# the tests only read the PDFs).
#   sniff_utf16.pdf   LilyPond's own: /Title a UTF-16 literal, XMP dc:title
#   sniff_hex.pdf     /Title rewritten as a UTF-16 hexadecimal string
#   sniff_xmp.pdf     /Title renamed away, so only XMP carries the title
#   sniff_objstm.pdf  no title in the information or XMP, every object in
#                     compressed object streams: only the first page's
#                     text names the piece
#   sniff_musescore.pdf  MuseScore 3's own: /Title raw UTF-16 in a literal,
#                     no XMP, the composer only on the page
set -eu
cd "$(dirname "$0")"
out=$(pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
lilypond -s -o sniff "$out/src/sniff_title.ly"
cp sniff.pdf "$out/sniff_utf16.pdf"
python3 - "$out" <<'PY'
import re, sys
out = sys.argv[1]
data = open('sniff.pdf', 'rb').read()
m = re.search(rb'/Title\((\\376\\377(?:\\.|[^)\\])*)\)', data)
raw = re.sub(rb'\\([0-7]{1,3})', lambda g: bytes([int(g.group(1), 8) & 0xFF]), m.group(1))
raw = re.sub(rb'\\(.)', rb'\1', raw)
text = raw[2:].decode('utf-16-be').replace('Gymnopédie No. 1', 'Capricho Árabe')
hexed = b'/Title<FEFF' + text.encode('utf-16-be').hex().upper().encode() + b'>'
open('hex_broken.pdf', 'wb').write(data[:m.start()] + hexed + data[m.end():])
open('xmp.pdf', 'wb').write(data.replace(b'/Title(', b'/Titlx(', 1))
open('bare.pdf', 'wb').write(data.replace(b'/Title(', b'/Titlx(', 1).replace(b'dc:title', b'dc:titlx'))
PY
qpdf hex_broken.pdf "$out/sniff_hex.pdf" || [ $? -eq 3 ]
cp xmp.pdf "$out/sniff_xmp.pdf"
qpdf --object-streams=generate --compress-streams=y bare.pdf "$out/sniff_objstm.pdf"
QT_QPA_PLATFORM=offscreen musescore3 -o "$out/sniff_musescore.pdf" "$out/src/sniff_musescore.musicxml" >/dev/null 2>&1
