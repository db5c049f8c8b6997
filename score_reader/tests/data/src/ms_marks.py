# Writes the MusicXML of ly_dynamics.ly, ly_articulations.ly or
# ly_hairpin_break.ly for MuseScore 3 (to standard output):
# python3 ms_marks.py dynamics | articulations | break.
import sys

# (step, octave, value, marks): marks are dynamics ("pp" ...), "<" and ">"
# (a hairpin starting at the note), "!" (the hairpin before ends here),
# articulation element names and "fermata"; "break" starts a new system
# with the bar.
DYNAMICS = [
    [('E', 4, 'quarter', ['pp']), ('F', 4, 'quarter', []), ('G', 4, 'quarter', []), ('A', 4, 'quarter', [])],
    [('B', 4, 'quarter', ['p', '<']), ('C', 5, 'quarter', []), ('D', 5, 'quarter', []), ('E', 5, 'quarter', [])],
    [('F', 5, 'quarter', ['!', 'mp']), ('E', 5, 'quarter', ['<']), ('D', 5, 'quarter', []), ('C', 5, 'quarter', [])],
    [('B', 4, 'quarter', ['!', 'mf', '>']), ('A', 4, 'quarter', []), ('G', 4, 'quarter', []), ('F', 4, 'quarter', [])],
    [('E', 4, 'quarter', ['!', 'f']), ('G', 4, 'quarter', []), ('B', 4, 'quarter', []), ('D', 5, 'quarter', [])],
    [('C', 5, 'quarter', ['ff', '>']), ('B', 4, 'quarter', []), ('A', 4, 'quarter', []), ('G', 4, 'quarter', [])],
    [('E', 4, 'whole', ['!', 'p'])],
]
BREAK = [
    [('E', 4, 'quarter', ['p']), ('F', 4, 'quarter', []), ('G', 4, 'quarter', []), ('A', 4, 'quarter', ['<'])],
    [('B', 4, 'quarter', []), ('C', 5, 'quarter', []), ('D', 5, 'quarter', []), ('E', 5, 'quarter', [])],
    [('F', 5, 'quarter', ['break']), ('E', 5, 'quarter', []), ('D', 5, 'quarter', []), ('C', 5, 'quarter', [])],
    [('B', 4, 'quarter', ['!', 'f']), ('A', 4, 'quarter', []), ('G', 4, 'quarter', []), ('F', 4, 'quarter', ['>'])],
    [('E', 4, 'quarter', []), ('G', 4, 'quarter', []), ('B', 4, 'quarter', []), ('D', 5, 'quarter', [])],
    [('C', 5, 'quarter', ['break']), ('B', 4, 'quarter', []), ('A', 4, 'quarter', []), ('G', 4, 'quarter', [])],
    [('E', 4, 'whole', ['!', 'p'])],
]
ARTICULATIONS = [
    [('E', 4, 'quarter', ['staccato']), ('G', 4, 'quarter', ['accent']), ('A', 4, 'quarter', ['tenuto']),
     ('F', 4, 'quarter', ['strong-accent'])],
    [('C', 5, 'quarter', ['staccato']), ('E', 5, 'quarter', ['accent']), ('G', 5, 'quarter', ['tenuto']),
     ('F', 5, 'quarter', ['strong-accent'])],
    [('E', 4, 'half', ['fermata']), ('G', 5, 'half', ['fermata'])],
]
DIVISIONS = {'quarter': 1, 'half': 2, 'whole': 4}
DYNAMIC_NAMES = {'pp', 'p', 'mp', 'mf', 'f', 'ff'}
ARTICULATION_NAMES = {'staccato', 'accent', 'tenuto', 'strong-accent'}


def direction(body, placement='below'):
    return f'<direction placement="{placement}"><direction-type>{body}</direction-type></direction>'


def note(step, octave, value, marks):
    out = ''
    for m in marks:
        if m == '!':
            out += direction('<wedge type="stop"/>')
        elif m in DYNAMIC_NAMES:
            out += direction(f'<dynamics><{m}/></dynamics>')
        elif m in '<>':
            out += direction(f'<wedge type="{"crescendo" if m == "<" else "diminuendo"}"/>')
    # Stems as LilyPond sets them: down from the middle line up.
    stem = 'down' if octave * 7 + 'CDEFGAB'.index(step) >= 4 * 7 + 6 else 'up'
    notations = ''.join(f'<{m}/>' for m in marks if m in ARTICULATION_NAMES)
    if notations:
        notations = f'<articulations>{notations}</articulations>'
    if 'fermata' in marks:
        notations += '<fermata type="upright"/>'
    out += (f'<note><pitch><step>{step}</step><octave>{octave}</octave></pitch>'
            f'<duration>{DIVISIONS[value]}</duration><type>{value}</type><stem>{stem}</stem>')
    if notations:
        out += f'<notations>{notations}</notations>'
    return out + '</note>'


def measure(n, notes, last):
    out = f'<measure number="{n}">'
    if 'break' in notes[0][3]:
        out += '<print new-system="yes"/>'
    if n == 1:
        out += ('<attributes><divisions>1</divisions><key><fifths>0</fifths></key>'
                '<time><beats>4</beats><beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef>'
                '</attributes>')
    out += ''.join(note(*n_) for n_ in notes)
    if last:
        out += '<barline location="right"><bar-style>light-heavy</bar-style></barline>'
    return out + '</measure>'


bars = {'dynamics': DYNAMICS, 'articulations': ARTICULATIONS, 'break': BREAK}[sys.argv[1]]
print('<?xml version="1.0" encoding="UTF-8"?>')
print('<!DOCTYPE score-partwise PUBLIC "-//Recordare//DTD MusicXML 3.1 Partwise//EN" '
      '"http://www.musicxml.org/dtds/partwise.dtd">')
print('<score-partwise version="3.1"><part-list><score-part id="P1"><part-name></part-name></score-part>'
      '</part-list><part id="P1">')
print(''.join(measure(i + 1, b, i + 1 == len(bars)) for i, b in enumerate(bars)))
print('</part></score-partwise>')
