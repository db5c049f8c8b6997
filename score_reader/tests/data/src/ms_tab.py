# Writes ms_tab.musicxml (to standard output): the guitar piece of ly_tab.ly
# for MuseScore 3, a staff with the treble clef an octave down and a second
# part shown as six-line tablature with the string and fret of every note.

NAMES = {40: ('E', 2), 43: ('G', 2), 45: ('A', 2), 47: ('B', 2), 48: ('C', 3), 50: ('D', 3), 52: ('E', 3),
         55: ('G', 3), 57: ('A', 3), 59: ('B', 3), 64: ('E', 4), 76: ('E', 5)}
TYPES = {1: 'eighth', 2: 'quarter', 4: 'half'}
# Bars of (duration in eighths, [(midi, string, fret)]); an empty list is a rest.
BARS = [
    [(1, [(40, 6, 0)]), (1, [(45, 5, 0)]), (1, [(50, 4, 0)]), (1, [(55, 3, 0)]), (1, [(59, 2, 0)]),
     (1, [(64, 1, 0)]), (2, [(40, 6, 0), (47, 5, 2), (52, 4, 2)])],
    [(2, [(48, 5, 3)]), (2, [(43, 6, 3), (50, 4, 0), (55, 3, 0)]), (2, [(64, 1, 0)]), (2, [(76, 1, 12)])],
    [(2, [(45, 5, 0)]), (2, []), (4, [(45, 5, 0), (52, 4, 2), (57, 3, 2)])],
]


def note(midi, dur, chord, tab):
    step, octave = NAMES[midi]
    out = '<note>' + ('<chord/>' if chord else '')
    out += f'<pitch><step>{step}</step><octave>{octave}</octave></pitch><duration>{dur}</duration>'
    out += f'<voice>1</voice><type>{TYPES[dur]}</type>'
    if tab:
        out += f'<notations><technical><string>{tab[0]}</string><fret>{tab[1]}</fret></technical></notations>'
    return out + '</note>'


def attributes(tab):
    out = '<attributes><divisions>2</divisions><key><fifths>0</fifths></key><time><beats>4</beats>'
    out += '<beat-type>4</beat-type></time>'
    if tab:
        out += '<clef><sign>TAB</sign><line>5</line></clef><staff-details><staff-lines>6</staff-lines>'
        for line, (step, octave) in enumerate([('E', 2), ('A', 2), ('D', 3), ('G', 3), ('B', 3), ('E', 4)], 1):
            out += f'<staff-tuning line="{line}"><tuning-step>{step}</tuning-step>'
            out += f'<tuning-octave>{octave}</tuning-octave></staff-tuning>'
        out += '</staff-details>'
    else:
        out += '<clef><sign>G</sign><line>2</line><clef-octave-change>-1</clef-octave-change></clef>'
    return out + '</attributes>'


def part(pid, tab):
    out = f'<part id="{pid}">'
    for n, bar in enumerate(BARS, 1):
        out += f'<measure number="{n}">' + (attributes(tab) if n == 1 else '')
        for dur, notes in bar:
            if not notes:
                out += f'<note><rest/><duration>{dur}</duration><voice>1</voice><type>{TYPES[dur]}</type></note>'
            for k, (midi, string, fret) in enumerate(notes):
                out += note(midi, dur, k > 0, (string, fret) if tab else None)
        if n == len(BARS):
            out += '<barline location="right"><bar-style>light-heavy</bar-style></barline>'
        out += '</measure>'
    return out + '</part>'


print('<?xml version="1.0" encoding="UTF-8"?>')
print('<!DOCTYPE score-partwise PUBLIC "-//Recordare//DTD MusicXML 3.1 Partwise//EN" '
      '"http://www.musicxml.org/dtds/partwise.dtd">')
print('<score-partwise version="3.1"><work><work-title>Tab</work-title></work><part-list>'
      '<score-part id="P1"><part-name>Guitar</part-name></score-part>'
      '<score-part id="P2"><part-name>Tab</part-name></score-part></part-list>')
print(part('P1', False))
print(part('P2', True))
print('</score-partwise>')
