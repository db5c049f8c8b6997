# Writes ms_winds.musicxml (to standard output): a clarinet in B flat, a horn
# in F and a piano in F major, eight bars of 4/4 with a line break after bar
# four. The transposing parts are written at written pitch in their own keys:
# the clarinet in G major, the horn in C major.

PARTS = [
    # id, name, transpose (diatonic, chromatic), key, clef, staff notes (step, octave)
    ('P1', 'Clarinet in B\u266d', (-1, -2), 1, ('G', 2), [('G', 4), ('A', 4), ('B', 4), ('D', 5)]),
    ('P2', 'Horn in F', (-4, -7), 0, ('G', 2), [('C', 5), ('E', 5), ('G', 4), ('C', 5)]),
]
PIANO_UPPER = [('F', 4), ('A', 4), ('C', 5), ('F', 5)]
PIANO_LOWER = [('F', 3), ('C', 3), ('A', 2), ('F', 2)]


def note(step, octave, staff=None, alter=0):
    a = f'<alter>{alter}</alter>' if alter else ''
    s = f'<staff>{staff}</staff>' if staff else ''
    return (f'<note><pitch><step>{step}</step>{a}<octave>{octave}</octave></pitch>'
            f'<duration>1</duration><voice>1</voice><type>quarter</type>{s}</note>')


def alter_of(step, key):
    sharps = 'FCGDAEB'[:key] if key > 0 else ''
    flats = 'BEADGCF'[:-key] if key < 0 else ''
    return 1 if step in sharps else -1 if step in flats else 0


def measures(key, clef, notes, transpose=None):
    out = ''
    for n in range(1, 9):
        out += f'<measure number="{n}">'
        if n == 5:
            out += '<print new-system="yes"/>'
        if n == 1:
            t = (f'<transpose><diatonic>{transpose[0]}</diatonic><chromatic>{transpose[1]}</chromatic></transpose>'
                 if transpose else '')
            out += (f'<attributes><divisions>1</divisions><key><fifths>{key}</fifths></key>'
                    f'<time><beats>4</beats><beat-type>4</beat-type></time>'
                    f'<clef><sign>{clef[0]}</sign><line>{clef[1]}</line></clef>{t}</attributes>')
        for step, octave in notes:
            out += note(step, octave, alter=alter_of(step, key))
        out += '</measure>'
    return out


def piano():
    out = ''
    for n in range(1, 9):
        out += f'<measure number="{n}">'
        if n == 5:
            out += '<print new-system="yes"/>'
        if n == 1:
            out += ('<attributes><divisions>1</divisions><key><fifths>-1</fifths></key>'
                    '<time><beats>4</beats><beat-type>4</beat-type></time><staves>2</staves>'
                    '<clef number="1"><sign>G</sign><line>2</line></clef>'
                    '<clef number="2"><sign>F</sign><line>4</line></clef></attributes>')
        for step, octave in PIANO_UPPER:
            out += note(step, octave, 1)
        out += '<backup><duration>4</duration></backup>'
        for step, octave in PIANO_LOWER:
            out += note(step, octave, 2)
        out += '</measure>'
    return out


print('<?xml version="1.0" encoding="UTF-8"?>')
print('<!DOCTYPE score-partwise PUBLIC "-//Recordare//DTD MusicXML 3.1 Partwise//EN" '
      '"http://www.musicxml.org/dtds/partwise.dtd">')
print('<score-partwise version="3.1"><part-list>')
for pid, name, *_ in PARTS:
    print(f'<score-part id="{pid}"><part-name>{name}</part-name></score-part>')
print('<score-part id="P3"><part-name>Piano</part-name></score-part></part-list>')
for pid, name, transpose, key, clef, notes in PARTS:
    print(f'<part id="{pid}">{measures(key, clef, notes, transpose)}</part>')
print(f'<part id="P3">{piano()}</part>')
print('</score-partwise>')
