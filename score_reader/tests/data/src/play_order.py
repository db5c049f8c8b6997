# Writes the sources of the play-order pieces into the folder given: for each
# piece, NAME.ly for LilyPond and NAME.musicxml for MuseScore 3, the same
# form in both. Every bar holds one whole note of its own pitch, so that the
# bars can be told apart; the order they are played in is in the comments.
import sys

# A bar: (pitch letter, octave, marks). Marks: 'forward' and 'backward'
# repeats, 'volta1' / 'volta2' endings, 'segno' and 'coda' signs over the
# bar, and end words 'Fine', 'To Coda', 'D.C. al Fine', 'D.S. al Coda';
# 'tie' ties the bar's note into the next bar; 'break' ends the line after
# the bar; 'final' draws the final bar line.
PIECES = {
    # Played: 1 2 3 4 2 3 5 6 7 8 1 2 3 5 6.
    'form_voltas': [
        ('C', 5, []), ('D', 5, ['forward']), ('E', 5, []), ('F', 5, ['volta1', 'backward', 'break']),
        ('G', 5, ['volta2']), ('A', 5, ['Fine']), ('B', 5, []), ('C', 6, ['D.C. al Fine', 'final']),
    ],
    # Played: 1 2 3 4 5 6 2 3 4 7 8.
    'form_coda': [
        ('C', 5, []), ('D', 5, ['segno']), ('E', 5, []), ('F', 5, ['To Coda', 'break']),
        ('G', 5, []), ('A', 5, ['D.S. al Coda', 'double']), ('B', 5, ['coda']), ('C', 6, ['final']),
    ],
    # A note tied over the line break: bars 2 and 3 sound as one note.
    'tie_break': [
        ('C', 5, []), ('D', 5, ['tie', 'break']), ('D', 5, []), ('E', 5, ['final']),
    ],
}

LY_END_WORDS = ('Fine', 'To Coda', 'D.C. al Fine', 'D.S. al Coda')

# The same pieces for LilyPond, written as a musician would: the repeat with
# its two endings as \repeat volta with \alternative.
LILYPOND = {
    'form_voltas': r"""
  c''1 |
  \repeat volta 2 { d''1 | e''1 | }
  \alternative { { f''1 | \break } { g''1 | } }
  a''1 \textEndMark "Fine" | b''1 | c'''1 \textEndMark "D.C. al Fine" \bar "|."
""",
    'form_coda': r"""
  c''1 | d''1^\segno | e''1 | f''1 \textEndMark "To Coda" \break
  g''1 | a''1 \textEndMark "D.S. al Coda" \bar "||" | b''1^\coda | c'''1 \bar "|."
""",
    'tie_break': r"""
  c''1 | d''1~ \break | d''1 | e''1 \bar "|."
""",
}


def lilypond(name):
    return ('\\version "2.24.0"\n\\header { tagline = ##f }\n'
            '\\paper { #(set-paper-size "a5") indent = 0 }\n'
            '\\score { \\new Staff { \\time 4/4' + LILYPOND[name] + '} \\layout { } }\n')


def musicxml(bars):
    ms = []
    for n, (step, octave, marks) in enumerate(bars, 1):
        m = f'<measure number="{n}">'
        if n > 1 and 'break' in bars[n - 2][2]:
            m += '<print new-system="yes"/>'
        if n == 1:
            m += ('<attributes><divisions>1</divisions><key><fifths>0</fifths></key>'
                  '<time><beats>4</beats><beat-type>4</beat-type></time>'
                  '<clef><sign>G</sign><line>2</line></clef></attributes>')
        if 'forward' in marks:
            m += '<barline location="left"><bar-style>heavy-light</bar-style><repeat direction="forward"/></barline>'
        for v in ('volta1', 'volta2'):
            if v in marks:
                m += f'<barline location="left"><ending number="{v[-1]}" type="start">{v[-1]}.</ending></barline>'
        for sign in ('segno', 'coda'):
            if sign in marks:
                m += f'<direction placement="above"><direction-type><{sign}/></direction-type></direction>'
        tie = '<tie type="start"/>' if 'tie' in marks else ''
        tied = '<notations><tied type="start"/></notations>' if 'tie' in marks else ''
        if n > 1 and 'tie' in bars[n - 2][2]:
            tie += '<tie type="stop"/>'
            tied = '<notations><tied type="stop"/></notations>'
        m += (f'<note><pitch><step>{step}</step><octave>{octave}</octave></pitch>'
              f'<duration>4</duration>{tie}<type>whole</type>{tied}</note>')
        for w in LY_END_WORDS:
            if w in marks:
                m += f'<direction placement="above"><direction-type><words>{w}</words></direction-type></direction>'
        right = []
        if 'backward' in marks or 'final' in marks:
            right.append('<bar-style>light-heavy</bar-style>')
        elif 'double' in marks:
            right.append('<bar-style>light-light</bar-style>')
        if 'volta1' in marks:
            right.append('<ending number="1" type="stop"/>')
        if 'volta2' in marks:
            right.append('<ending number="2" type="discontinue"/>')
        if 'backward' in marks:
            right.append('<repeat direction="backward"/>')
        if right:
            m += '<barline location="right">' + ''.join(right) + '</barline>'
        ms.append(m + '</measure>')
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!DOCTYPE score-partwise PUBLIC "-//Recordare//DTD MusicXML 3.1 Partwise//EN" '
            '"http://www.musicxml.org/dtds/partwise.dtd">\n'
            '<score-partwise version="3.1"><part-list><score-part id="P1"><part-name>Flute</part-name>'
            '</score-part></part-list><part id="P1">' + ''.join(ms) + '</part></score-partwise>\n')


if __name__ == '__main__':
    folder = sys.argv[1]
    for name, bars in PIECES.items():
        with open(f'{folder}/{name}.ly', 'w') as f:
            f.write(lilypond(name))
        with open(f'{folder}/{name}.musicxml', 'w') as f:
            f.write(musicxml(bars))
