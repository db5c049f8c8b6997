\version "2.24.0"
% A two-page baritone saxophone song in 7/8 (two, three and two eighths)
% in C dorian at concert pitch, bass clef, G2 to E-flat4, whose repeat
% runs from the last system of its first page over the turn into its
% second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 2,3,2 7/8 \key c \dorian
  c4 es4. g4 | f8 g a4 bes8 g4 | c'4 bes8 a g f4 | g4 es4. c4 | \break
  d8 es f4 g8 a4 | bes4 c'4. bes4 | a8 g f4 es8 d4 | c2.. | \break
  g,4 bes,4. d4 | f8 es d4 c8 bes,4 | c4 d4. es4 | f4 g4 a8 bes4 | \break
  \repeat volta 2 {
    c'4 d'4. es'4 | d'8 c' bes4 a8 g4 | f8 g a4 f8 d4 | es4 f4. g4 | \pageBreak
    as4 g4. f4 | es8 d c4 bes,8 a,4 | bes,4 c4. d4 | c2.. | \break
  }
  es4 g4. bes4 | c'8 bes a4 g8 f4 | es8 f g4 es8 c4 | d2.. | \break
  g4 f4. es4 | d8 es f4 d8 bes,4 | c8 d es4 f8 g4 | a4 bes4. g4 | \break
  c'4 bes4. a4 | g8 f es4 d8 c4 | bes,8 c d4 bes,8 g,4 | c2.. |
  \bar "|."
}
\layout { }
}
