\version "2.24.0"
% A two-page scherzo for flute in 3/4 in F major, fast, F4 to C6, in
% running eighths and quarters.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key f \major
  c''8 d''8 c''8 a'8 f'8 a'8 | c''4 f''4 a''4 | g''8 f''8 e''8 d''8 c''8 bes'8 | a'4 c''4 f'4 | \break
  d''8 e''8 f''8 d''8 bes'8 d''8 | c''8 d''8 e''8 c''8 a'8 c''8 | bes'4 g'4 e''4 | f''2. | \break
  a''8 g''8 f''8 e''8 d''8 c''8 | bes'8 c''8 d''8 e''8 f''8 g''8 | a''4 f''4 c''4 | g''4 e''4 c''4 | \pageBreak
  f''8 e''8 f''8 g''8 a''8 bes''8 | c'''4 a''4 f''4 | d''8 e''8 f''8 d''8 bes'8 g'8 | c''2. | \break
  e''8 f''8 g''8 e''8 c''8 e''8 | f''8 g''8 a''8 f''8 d''8 f''8 | g''4 bes''4 e''4 | f''2 c''4 | \break
  a''8 g''8 f''8 e''8 d''8 c''8 | bes'4 d''4 g''4 | f''8 a''8 g''8 e''8 c''8 e''8 | f''2. |
  \bar "|."
}
\layout { }
}
