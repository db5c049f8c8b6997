#!/usr/bin/env python3
"""Prints, for a corpus of one-feature pieces (beyond/ beside this script by
default), the notes and bars read right per kind and engraver, the files read
as nothing, and whether the default export's MusicXML document and MIDI file
unfold the same play order:

  kind_table.py BUILD_DIR [FOLDER] [--no-play]

BUILD_DIR holds score_reader/score_reader_accuracy and
score_reader/score_reader_export_midi. The notes and bars come from the
accuracy tool (--pieces). For the play order each PDF is exported with the
default settings, repeats followed, as a MIDI file and a MusicXML document;
MuseScore 3 plays the document (its repeats unfolded; its chord symbols and
ornaments, which the reader's MIDI file does not play out, left out) and
every key must start
at the same quarter, with the same length, as in the reader's MIDI file:
"same", "differs" (with the first difference below the table), "refused"
(the default export writes nothing) or "-" (no MuseScore or mido here, or
--no-play). Needs python3-mido and musescore3 for the play order.

A kind's cell reads NOTES_RIGHT/NOTES BARS_RIGHT/BARS, with "nothing" where
the file was read as nothing, the bars read from a key change in doubt
(flagged for the user) as they were read right or wrong, and the play order
after a slash.
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
ENGRAVERS = [("ly", "LilyPond"), ("lyh", "LilyPond, font names hidden"), ("ms", "MuseScore 3"),
             ("msh", "MuseScore 3, font names hidden"), ("abc", "abcm2ps")]
NAME_WIDTH = 44  # the accuracy tool's first column


def accuracy_rows(tool, folder):
    """The accuracy tool's rows by their first column: the counts by name."""
    out = subprocess.run([str(tool), "--pieces", str(folder)], capture_output=True, text=True)
    if out.returncode not in (0, 1):
        sys.exit(f"{tool}: {out.stderr.strip()}")
    rows, header = {}, None
    for line in out.stdout.splitlines():
        if line.startswith("engraver"):
            header = line[NAME_WIDTH:].split()
            continue
        if not line.strip() or header is None:
            continue
        # "read wrong" and "not found" are one column each under two words.
        keys = ["pages", "bars", "notes", "right", "wrong", "missing", "extra", "right%", "bars ok", "bars%",
                "voices", "refused", "read wrong", "not found", "empty", "nothing", "doubt right", "doubt wrong"]
        # A name longer than the first column pushes its counts to the right:
        # the counts are the numbers that end the line.
        tokens = line.split()
        count = len(keys) if all(re.fullmatch(r"[0-9.]+", t) for t in tokens[-len(keys):]) else len(keys) - 2
        name, values = " ".join(tokens[:-count]), tokens[-count:]
        if len(values) in (len(keys), len(keys) - 2):  # a tool from before the doubt columns has two fewer
            rows[name] = dict(zip(keys, values), **({} if len(values) == len(keys) else
                                                   {"doubt right": "0", "doubt wrong": "0"}))
    return rows


def midi_notes(path):
    """(onset in quarters, key, length in quarters) of every note, sorted."""
    import mido

    midi = mido.MidiFile(str(path))
    per_quarter = midi.ticks_per_beat
    notes = []
    for track in midi.tracks:
        now, sounding = 0, {}
        for message in track:
            now += message.time
            if message.type == "note_on" and message.velocity > 0:
                sounding.setdefault((message.channel, message.note), []).append(now)
            elif message.type in ("note_off", "note_on"):
                started = sounding.get((message.channel, message.note))
                if started:
                    on = started.pop(0)
                    notes.append((on / per_quarter, message.note, (now - on) / per_quarter))
    return sorted(notes)


# What MuseScore plays beyond the notes and the reader's MIDI file does not:
# chord symbols, and ornaments played out as several notes.
NOT_PLAYED = re.compile(r"<harmony\b.*?</harmony>|<(trill-mark|turn|inverted-turn|delayed-turn|"
                        r"delayed-inverted-turn|mordent|inverted-mordent|shake|wavy-line)\b[^>]*?(/>|>.*?</\1>)",
                        re.S)
# Grace notes, which MuseScore plays taking their time from the main note.
GRACE = re.compile(r"<note\b(?:(?!</note>).)*?<grace\b.*?</note>", re.S)


def played_part(document):
    """The document with what MuseScore alone would play taken out."""
    return GRACE.sub("", NOT_PLAYED.sub("", document))


def first_difference(ours, theirs):
    """The first key struck at another time: the play order compared as the
    keys struck at each time. A key struck twice at once (in two voices)
    sounds once, and one struck again while it still sounds from another
    voice may not sound again: such strikes, found in either file, are left
    out of both; lengths are left out too, as a player shortens a note that
    its key strikes again."""
    def struck(notes):
        return {(round(on * 96), key) for on, key, length in notes}

    def restruck(notes):
        out = set()
        for on, key, length in notes:
            for other_on, other_key, other_length in notes:
                if other_key == key and other_on < on - 1e-6 and on < other_on + other_length - 1e-6:
                    out.add((round(on * 96), key))
        return out

    left_out = restruck(ours) | restruck(theirs)
    a, b = sorted(struck(ours) - left_out), sorted(struck(theirs) - left_out)
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return f"key {i}: MIDI key {x[1]} at quarter {x[0] / 96:g}, MusicXML key {y[1]} at quarter {y[0] / 96:g}"
    if len(a) != len(b):
        return f"{len(a)} keys struck in the MIDI file, {len(b)} in the MusicXML document"
    return None


def play_orders(export_tool, folder, pdfs):
    """The play order verdict of each PDF, and the differences found."""
    verdicts, notes = {}, []
    try:
        import mido  # noqa: F401
    except ImportError:
        return {pdf: "-" for pdf in pdfs}, ["no python3-mido: play order not checked"]
    if not shutil.which("mscore3"):
        return {pdf: "-" for pdf in pdfs}, ["no mscore3: play order not checked"]
    with tempfile.TemporaryDirectory() as work:
        work = Path(work)
        jobs = []
        for pdf in pdfs:
            stem = pdf[:-4]
            out = subprocess.run([str(export_tool), str(folder / pdf), str(work / f"{stem}.mid"), "--repeats",
                                  "--musicxml", str(work / f"{stem}.musicxml")], capture_output=True, text=True)
            if out.returncode != 0:
                verdicts[pdf] = "refused"
                continue
            document = work / f"{stem}.musicxml"
            document.write_text(played_part(document.read_text()))
            jobs.append({"in": str(document), "out": str(work / f"{stem}.played.mid")})
        if jobs:
            (work / "job.json").write_text(json.dumps(jobs))
            env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=str(work))
            subprocess.run(["mscore3", "-j", str(work / "job.json")], capture_output=True, env=env)
        for job in jobs:
            pdf = Path(job["in"]).stem + ".pdf"
            played = Path(job["out"])
            if not played.exists():
                verdicts[pdf] = "differs"
                notes.append(f"{pdf}: MuseScore did not play the MusicXML document")
                continue
            diff = first_difference(midi_notes(work / (Path(job["in"]).stem + ".mid")), midi_notes(played))
            verdicts[pdf] = "differs" if diff else "same"
            if diff:
                notes.append(f"{pdf}: {diff}")
    return verdicts, notes


def main():
    args = [a for a in sys.argv[1:] if a != "--no-play"]
    if not args or len(args) > 2:
        sys.exit("usage: kind_table.py BUILD_DIR [FOLDER] [--no-play]")
    build = Path(args[0])
    folder = Path(args[1]) if len(args) > 1 else HERE / "beyond"
    rows = accuracy_rows(build / "score_reader" / "score_reader_accuracy", folder)
    pdfs = sorted(p.name for p in folder.glob("*.pdf"))
    if "--no-play" in sys.argv:
        plays, play_notes = {pdf: "-" for pdf in pdfs}, []
    else:
        plays, play_notes = play_orders(build / "score_reader" / "score_reader_export_midi", folder, pdfs)
    kinds = sorted({pdf.split("_", 1)[1][:-4] for pdf in pdfs})
    present = [(prefix, name) for prefix, name in ENGRAVERS if any(p.startswith(prefix + "_") for p in pdfs)]
    print("| Kind | " + " | ".join(name for _, name in present) + " | Notes right, all |")
    print("|---" * (len(present) + 2) + "|")
    # notes right, notes, bars ok, bars, nothing, play order same, exported, in doubt right, in doubt wrong
    totals = {prefix: [0] * 9 for prefix, _ in present}
    for kind in kinds:
        cells, right, notes = [], 0, 0
        for prefix, name in present:
            pdf = f"{prefix}_{kind}.pdf"
            row = rows.get(f"{name} {kind}")
            if pdf not in pdfs or row is None:
                cells.append("–")
                continue
            t = totals[prefix]
            counts = [int(row[k]) for k in ("right", "notes", "bars ok", "bars", "nothing")]
            for i, v in enumerate(counts):
                t[i] += v
            t[5] += plays.get(pdf) == "same"
            t[6] += plays.get(pdf) in ("same", "differs")
            right, notes = right + counts[0], notes + counts[1]
            cell = f"{counts[0]}/{counts[1]} {counts[2]}/{counts[3]}"
            if counts[4]:
                cell += " nothing"
            doubts = int(row["doubt right"]), int(row["doubt wrong"])
            t[7] += doubts[0]
            t[8] += doubts[1]
            if any(doubts):
                cell += f" (in doubt: {doubts[0]} right, {doubts[1]} wrong)"
            cells.append(f"{cell} / {plays.get(pdf, '-')}")
        share = f"{100.0 * right / notes:.1f} %" if notes else "–"
        print(f"| {kind} | " + " | ".join(cells) + f" | {share} |")
    cells = []
    for prefix, _ in present:
        t = totals[prefix]
        share = f"{100.0 * t[0] / t[1]:.1f} %" if t[1] else "–"
        cells.append(f"{t[0]}/{t[1]} ({share}) {t[2]}/{t[3]}; nothing {t[4]}; play order same {t[5]} of {t[6]}; "
                     f"in doubt {t[7]} right, {t[8]} wrong")
    print("| all | " + " | ".join(cells) + " | |")
    for line in play_notes:
        print(line)


if __name__ == "__main__":
    main()
