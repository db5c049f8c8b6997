\version "2.24.0"
% A two-page fanfare for trumpet in 4/4 in C major, written as it sounds,
% C4 to G5, whose repeat runs from the last system of its first page over
% the turn into its second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key c \major
  c'4 e'8 g'8 c''4 g'4 | e'8 g'8 c''8 e''8 d''2 | c''4 g'8 e'8 f'4 a'4 | g'2 r2 | \break
  g'4 c''8 e''8 g''4 e''4 | f''4 d''8 b'8 c''2 | a'4 c''8 a'8 g'4 f'4 | e'1 | \break
  \repeat volta 2 {
    e''4 d''8 c''8 g'4 e'4 | f'4 a'8 c''8 f''2 | e''4 c''8 g'8 a'4 b'4 | c''2 g'2 | \pageBreak
    e''4 f''8 g''8 e''4 c''4 | d''4 b'8 g'8 a'2 | g'4 c''8 e''8 d''4 b'4 | c''2 r2 | \break
  }
  g'4 g'8 g'8 c''4 e''4 | g''4 f''8 e''8 d''2 | e''4 c''8 a'8 f'4 d''4 | c''2 e''2 | \break
  d''4 c''8 b'8 a'4 g'4 | f'4 a'8 c''8 e''4 d''4 | c''4 g'8 e'8 d'4 b'4 | c''1 |
  \bar "|."
}
\layout { }
}
