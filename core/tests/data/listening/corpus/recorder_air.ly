\version "2.24.0"
% A two-page air for alto recorder in 3/4 in F major, F4 to A5; its repeat
% runs from the last system of its first page over the turn into its
% second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key f \major
  f'4 a'4 c''4 | f''2 e''8 d''8 | c''4 bes'4 a'4 | g'2. | \break
  a'4 c''4 f''4 | e''4 d''4 c''4 | bes'4 a'4 g'4 | f'2. | \break
  \repeat volta 2 {
    c''4 d''8 e''8 f''4 | g''2 f''4 | e''4 d''4 c''4 | d''2 c''4 | \pageBreak
    bes'4 a'4 g'4 | a'4 c''4 f''4 | e''4 g''4 e''4 | f''2. | \break
  }
  a''4 g''4 f''4 | e''4 f''4 g''4 | c''4 d''4 e''4 | f''2 c''4 | \break
  d''4 c''4 bes'4 | a'4 g'4 a'4 | bes'4 g'4 c''4 | f'2. |
  \bar "|."
}
\layout { }
}
