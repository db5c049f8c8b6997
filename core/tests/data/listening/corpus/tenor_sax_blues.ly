\version "2.24.0"
% A two-page blues for tenor saxophone in 4/4 in F major at concert
% pitch, F3 to C5, whose repeat runs from the last system of its first page
% over the turn into its second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
music = {
  \time 4/4 \key f \major
  f4 a8 c'8 f'4 e'4 | d'4 c'8 bes8 a2 | g4 bes8 d'8 g'4 f'4 | e'2 c'2 | \break
  f'4 e'8 d'8 c'4 a4 | bes4 d'8 f'8 bes'4 a'4 | g'4 e'8 c'8 g4 bes4 | a1 | \break
  \repeat volta 2 {
    c'4 f'8 a'8 c''4 a'4 | bes'4 g'8 e'8 c'4 e'4 | f'4 a'8 c''8 bes'4 g'4 | a'2 f'2 | \pageBreak
    d'4 f'8 a'8 d''4 c''4 | bes'4 g'8 bes'8 e'4 g'4 | a'4 f'8 a'8 g'4 e'4 | f'2 r2 | \break
  }
  a4 c'8 f'8 a'4 g'4 | f'4 d'8 bes8 d'2 | c'4 e'8 g'8 c''4 bes'4 | a'2 f'2 | \break
  bes4 d'8 f'8 bes'4 a'4 | g'4 e'8 c'8 e'4 g'4 | f'4 c'8 a8 c'4 e'4 | f'1 |
  \bar "|."
}
\score {
\new Staff { \music }
\layout { }
}
\score {
\new Staff { \unfoldRepeats \music }
\midi { }
}
