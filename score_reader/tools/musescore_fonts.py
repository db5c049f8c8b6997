# Writes the fonts that Debian's musescore3 carries uncompressed in its
# program file, found by their table directories, into a folder as
# ms_<full name with underscores>.font (ms_Bravura.font, ms_MScore.font, ...).
# usage: python3 musescore_fonts.py PROGRAM_FILE FOLDER
import re, struct, sys
from fontTools.ttLib import TTFont

data = open(sys.argv[1], "rb").read()
for m in re.finditer(rb"OTTO|\x00\x01\x00\x00\x00[\x08-\x20]", data):
    off = m.start()
    n = struct.unpack(">H", data[off + 4:off + 6])[0]
    recs = [data[off + 12 + 16 * i:off + 28 + 16 * i] for i in range(n)]
    if not 5 <= n <= 40 or not all(re.fullmatch(rb"[A-Za-z0-9 /]{4}", r[:4]) for r in recs):
        continue
    end = max(struct.unpack(">II", r[8:16])[0] + struct.unpack(">II", r[8:16])[1] for r in recs)
    path = f"{sys.argv[2]}/ms.bin"
    open(path, "wb").write(data[off:off + end])
    name = TTFont(path)["name"].getDebugName(4).replace(" ", "_")
    open(f"{sys.argv[2]}/ms_{name}.font", "wb").write(data[off:off + end])
