# Writes ms_repeats.musicxml (to standard output): the form of ly_repeats.ly for
# MuseScore 3: repeat barlines, a segno and a coda sign, and the words Fine,
# To Coda and D.C. al Fine, each a bar apart from the next.


def note(step, typ, dur):
    return (f'<note><pitch><step>{step}</step><octave>5</octave></pitch>'
            f'<duration>{dur}</duration><type>{typ}</type></note>')


def words(text):
    return f'<direction placement="above"><direction-type><words>{text}</words></direction-type></direction>'


def sign(kind):
    return f'<direction placement="above"><direction-type><{kind}/></direction-type></direction>'


def bar(n, body, forward=False, right=None):
    out = f'<measure number="{n}">'
    if n == 1:
        out += ('<attributes><divisions>1</divisions><key><fifths>0</fifths></key>'
                '<time><beats>4</beats><beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef>'
                '</attributes>')
    if forward:
        out += '<barline location="left"><bar-style>heavy-light</bar-style><repeat direction="forward"/></barline>'
    out += body
    if right == 'repeat':
        out += '<barline location="right"><bar-style>light-heavy</bar-style><repeat direction="backward"/></barline>'
    elif right:
        out += f'<barline location="right"><bar-style>{right}</bar-style></barline>'
    return out + '</measure>'


def quarters(step):
    return note(step, 'quarter', 1) * 4


def whole(step):
    return note(step, 'whole', 4)


def halves(a, b):
    return note(a, 'half', 2) + note(b, 'half', 2)


bars = [
    bar(1, note('C', 'quarter', 1) + note('D', 'quarter', 1) + note('E', 'quarter', 1) + note('F', 'quarter', 1)),
    bar(2, whole('G'), forward=True),
    bar(3, halves('A', 'G'), right='repeat'),
    bar(4, whole('F'), forward=True),
    bar(5, halves('E', 'D'), right='repeat'),
    bar(6, sign('segno') + quarters('C')),
    bar(7, words('Fine') + whole('D'), right='light-light'),
    bar(8, whole('C')),
    bar(9, words('To Coda') + whole('E')),
    bar(10, sign('coda') + whole('F')),
    bar(11, words('D.C. al Fine') + whole('G'), right='light-heavy'),
]
print('<?xml version="1.0" encoding="UTF-8"?>')
print('<!DOCTYPE score-partwise PUBLIC "-//Recordare//DTD MusicXML 3.1 Partwise//EN" '
      '"http://www.musicxml.org/dtds/partwise.dtd">')
print('<score-partwise version="3.1"><part-list><score-part id="P1"><part-name>Flute</part-name></score-part>'
      '</part-list><part id="P1">' + ''.join(bars) + '</part></score-partwise>')
