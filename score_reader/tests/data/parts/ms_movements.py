# Writes ms_movements.mscx (to standard output): a song in three movements,
# "Sonatina", "Menuetto" and "Trio", each under its own title frame, four
# bars of 4/4 on two systems with a syllable under every note, ending with a
# final bar and a section break (bar numbers start again).

MOVEMENTS = [
    ('Sonatina', [67, 69, 71, 72]),
    ('Menuetto', [72, 71, 69, 67]),
    ('Trio', [65, 67, 69, 70]),
]


def chord(pitch, duration='quarter'):
    return (f'<Chord><durationType>{duration}</durationType>'
            f'<Lyrics><text>la</text></Lyrics>'
            f'<Note><pitch>{pitch}</pitch><tpc>{TPC[pitch]}</tpc></Note></Chord>')


TPC = {65: 13, 67: 15, 69: 17, 70: 12, 71: 19, 72: 14}


def measure(n, pitches, first, last):
    out = '<Measure>'
    if n == 2:
        out += '<LayoutBreak><subtype>line</subtype></LayoutBreak>'
    if last:
        out += '<LayoutBreak><subtype>section</subtype></LayoutBreak>'
    out += '<voice>'
    if first:
        out += ('<Clef><concertClefType>G</concertClefType><transposingClefType>G</transposingClefType></Clef>'
                '<KeySig><accidental>0</accidental></KeySig><TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>')
    if last:
        out += chord(pitches[0], 'whole') + '<BarLine><subtype>end</subtype></BarLine>'
    else:
        out += ''.join(chord(p) for p in pitches)
    return out + '</voice></Measure>'


print('<?xml version="1.0" encoding="UTF-8"?>')
print('<museScore version="3.01"><Score><Division>480</Division>')
print('<Style><Spatium>1.76389</Spatium></Style>')
print('<metaTag name="workTitle">Sonatina</metaTag>')
print('<Part><Staff id="1"><StaffType group="pitched"><name>stdNormal</name></StaffType></Staff>'
      '<trackName>Voice</trackName><Instrument><longName>Voice</longName><trackName></trackName>'
      '<Channel><synti>Fluid</synti></Channel></Instrument></Part>')
print('<Staff id="1">')
for index, (title, pitches) in enumerate(MOVEMENTS):
    print(f'<VBox><height>10</height><Text><style>Title</style><text>{title}</text></Text></VBox>')
    for n in range(4):
        print(measure(n, pitches, index == 0 and n == 0, n == 3))
print('</Staff></Score></museScore>')
