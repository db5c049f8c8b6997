#!/usr/bin/env python3
"""Writes ms_dense.mscx: a dense MuseScore 3 piano page for the benchmark,
two systems of four bars (line break after the fourth), every bar eight
eighth-note chords of four heads over eight of three: 448 heads."""
import sys

TPC = {0: 14, 2: 16, 4: 18, 5: 13, 7: 15, 9: 17, 11: 19}  # C major letters
SCALE = [0, 2, 4, 5, 7, 9, 11]


def pitch(step):  # absolute diatonic step, middle C = 28
    return 12 * (step // 7) + SCALE[step % 7] + 12


def chord(steps):
    notes = "".join(f"""            <Note>
              <pitch>{pitch(s)}</pitch>
              <tpc>{TPC[SCALE[s % 7]]}</tpc>
              </Note>
""" for s in steps)
    return f"""          <Chord>
            <durationType>eighth</durationType>
{notes}            </Chord>
"""


def staff(number, clef, base, size):
    out = f'    <Staff id="{number}">\n'
    for bar in range(8):
        body = ""
        if bar == 0:
            body += f"""          <Clef>
            <concertClefType>{clef}</concertClefType>
            <transposingClefType>{clef}</transposingClefType>
            </Clef>
          <TimeSig>
            <sigN>4</sigN>
            <sigD>4</sigD>
            </TimeSig>
"""
        for k in range(8):
            low = base + (bar * 3 + k * 2) % 7
            body += chord([low + 2 * i for i in range(size)])
        out += "      <Measure>\n"
        if number == 1 and bar == 3:
            out += "        <LayoutBreak>\n          <subtype>line</subtype>\n          </LayoutBreak>\n"
        out += f"        <voice>\n{body}          </voice>\n        </Measure>\n"
    return out + "      </Staff>\n"


sys.stdout.write(f"""<?xml version="1.0" encoding="UTF-8"?>
<museScore version="3.01">
  <programVersion>3.2.3</programVersion>
  <Score>
    <Division>480</Division>
    <Style>
      <Spatium>1.76389</Spatium>
      </Style>
    <Part>
      <Staff id="1">
        <StaffType group="pitched">
          <name>stdNormal</name>
          </StaffType>
        <bracket type="1" span="2" col="0"/>
        <barLineSpan>1</barLineSpan>
        </Staff>
      <Staff id="2">
        <StaffType group="pitched">
          <name>stdNormal</name>
          </StaffType>
        <defaultClef>F</defaultClef>
        </Staff>
      <trackName>Piano</trackName>
      <Instrument>
        <longName>Piano</longName>
        <Channel>
          <program value="0"/>
          <synti>Fluid</synti>
          </Channel>
        </Instrument>
      </Part>
{staff(1, "G", 30, 4)}{staff(2, "F", 17, 3)}    </Score>
  </museScore>
""")
