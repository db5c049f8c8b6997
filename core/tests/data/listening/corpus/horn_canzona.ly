\version "2.24.0"
% A two-page canzona for horn in 4/4 in F major at concert pitch, A3 to
% D5, whose first page closes on C5 held from the middle of its last bar
% but one to the end of its last.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key f \major
  c'4 f'8 a'8 c''4 a'4 | bes'4 g'4 e'4 c'4 | f'4 a'8 f'8 g'4 e'4 | f'1 | \break
  a'4 c''8 a'8 f'4 a'4 | g'4 bes'8 g'8 e'4 c'4 | d'4 f'8 a'8 g'4 bes'4 | a'1 | \break
  f'4 a'8 c''8 d''4 c''4 | bes'4 a'8 g'8 a'4 f'4 | g'4 e'4 c''2~ | c''1 | \pageBreak
  c''4 a'8 f'8 c'4 f'4 | e'4 g'8 c''8 bes'4 g'4 | a'4 f'4 d'4 g'4 | e'1 | \break
  f'4 g'8 a'8 bes'4 c''4 | d''4 c''8 bes'8 a'4 g'4 | f'4 d'4 bes4 d'4 | c'1 | \break
  a4 c'8 f'8 a'4 f'4 | bes'4 g'8 e'8 c'4 e'4 | f'4 a'4 g'4 e'4 | f'1 |
  \bar "|."
}
\layout { }
\midi { }
}
