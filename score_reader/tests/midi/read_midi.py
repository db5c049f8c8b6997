#!/usr/bin/python3
"""Reads a Standard MIDI File back with mido and prints what it holds, one
item a line, for the MIDI writer's tests:

  header FORMAT TRACKS DIVISION CHUNKS   (CHUNKS: "MTrk" chunks in the file)
  name TRACK TEXT
  tempo TICK MICROSECONDS
  time TICK NUMERATOR DENOMINATOR
  key TICK KEY
  note TRACK CHANNEL KEY ON OFF         (absolute ticks)
  stray TRACK CHANNEL KEY TICK          (a note off with nothing sounding)
  open TRACK CHANNEL KEY TICK           (a note on never ended)

A note off ends the latest note on of its key and channel, as a synthesiser
that retriggers a key does.
"""

import struct
import sys

import mido


def chunks(data):
    pos, count = 14, 0
    while pos + 8 <= len(data):
        kind, size = data[pos:pos + 4], struct.unpack(">I", data[pos + 4:pos + 8])[0]
        count += kind == b"MTrk"
        pos += 8 + size
    return count


def main():
    data = open(sys.argv[1], "rb").read()
    mid = mido.MidiFile(sys.argv[1])
    print("header", mid.type, struct.unpack(">H", data[10:12])[0], mid.ticks_per_beat, chunks(data))
    for t, track in enumerate(mid.tracks):
        tick, sounding = 0, {}
        for msg in track:
            tick += msg.time
            if msg.type == "track_name":
                print("name", t, msg.name)
            elif msg.type == "set_tempo":
                print("tempo", tick, msg.tempo)
            elif msg.type == "time_signature":
                print("time", tick, msg.numerator, msg.denominator)
            elif msg.type == "key_signature":
                print("key", tick, msg.key)
            elif msg.type == "note_on" and msg.velocity > 0:
                sounding.setdefault((msg.channel, msg.note), []).append(tick)
            elif msg.type in ("note_on", "note_off"):
                on = sounding.get((msg.channel, msg.note))
                if on:
                    print("note", t, msg.channel, msg.note, on.pop(), tick)
                else:
                    print("stray", t, msg.channel, msg.note, tick)
        for (channel, note), ticks in sorted(sounding.items()):
            for on in ticks:
                print("open", t, channel, note, on)


if __name__ == "__main__":
    main()
