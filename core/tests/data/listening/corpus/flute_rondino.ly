\version "2.24.0"
% A two-page rondino for flute in 4/4 in F major, E4 to B-flat 5, whose repeat
% runs from the last system of its first page over the turn into its
% second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
music = {
  \time 4/4 \key f \major
  c''4 f''8 e''8 d''4 c''4 | bes'4 a'8 g'8 f'2 | g'4 bes'8 d''8 c''4 bes'4 | a'2 c''2 | \break
  f''4 e''8 d''8 c''4 bes'4 | a'4 c''8 f''8 a''2 | g''4 e''8 c''8 d''4 e''4 | f''1 | \break
  \repeat volta 2 {
    a''4 g''8 f''8 e''4 d''4 | c''4 d''8 e''8 f''2 | d''4 bes'8 g'8 c''4 e''4 | f''2 c''2 | \pageBreak
    bes'4 d''8 f''8 bes''4 a''4 | g''4 f''8 e''8 d''2 | c''4 e''8 g''8 f''4 e''4 | f''2 r2 | \break
  }
  a'4 c''8 f''8 e''4 d''4 | c''4 bes'8 a'8 g'2 | bes'4 d''8 f''8 e''4 c''4 | d''2 bes'2 | \break
  a'4 f'8 a'8 c''4 f''4 | e''4 d''8 c''8 bes'4 g'4 | a'4 c''8 bes'8 g'4 e'4 | f'1 |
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
