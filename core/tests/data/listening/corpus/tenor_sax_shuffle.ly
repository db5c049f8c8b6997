\version "2.24.0"
% A two-page shuffle for tenor saxophone in 4/4 in F major at concert
% pitch, E3 to C5, whose repeat runs from the last system of its first page
% over the turn into its second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key f \major
  f4 a8 c'8 d'4 c'4 | es'4 d'8 c'8 a4 f4 | bes4 d'8 f'8 es'4 d'4 | c'2 r2 | \break
  a4 c'8 d'8 f'4 a'4 | g'4 f'8 d'8 c'2 | bes4 a8 g8 f4 a4 | c'1 | \break
  \repeat volta 2 {
    f'4 es'8 c'8 d'4 bes4 | c'4 a4 f2 | g4 bes8 d'8 f'4 d'4 | es'2 c'2 | \pageBreak
    d'4 f'8 a'8 c''4 a'4 | bes'4 g'4 es'2 | d'4 c'8 bes8 a4 c'4 | f2 r2 | \break
  }
  c'4 d'8 es'8 f'4 a'4 | g'4 es'4 c'2 | d'4 f'8 g'8 a'4 f'4 | g'2 e'2 | \break
  f'4 d'8 c'8 a4 c'4 | bes4 g4 e4 g4 | a4 c'8 bes8 a4 g4 | f1 |
  \bar "|."
}
\layout { }
}
