\version "2.24.0"
% A two-page study for marimba in 4/4 in F major, E4 to B-flat5, broken
% chords in eighths between held notes.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key f \major
  f'8 a'8 c''8 a'8 f'8 a'8 c''8 f''8 | e''8 c''8 g'8 c''8 e''4 d''4 | c''8 a'8 f'8 a'8 bes'8 g'8 e'8 g'8 | f'2 a'2 | \break
  d''8 f''8 d''8 bes'8 g'4 bes'4 | c''8 e''8 c''8 a'8 f'4 a'4 | bes'8 a'8 g'8 f'8 e'8 f'8 g'8 e'8 | f'4 c''4 f''2 | \break
  a''8 g''8 f''8 e''8 d''8 c''8 bes'8 a'8 | g'8 bes'8 d''8 g''8 e''4 c''4 | a'8 c''8 f''8 a''8 g''8 e''8 c''8 bes'8 | a'2 c''2 | \pageBreak
  d''8 e''8 f''8 d''8 bes'4 d''4 | c''8 d''8 e''8 c''8 a'4 c''4 | bes'8 c''8 d''8 bes'8 g'8 a'8 bes'8 g'8 | a'2 f'2 | \break
  f''8 e''8 d''8 c''8 bes'8 a'8 g'8 f'8 | e'8 g'8 c''8 e''8 g''4 e''4 | f''8 c''8 a'8 f'8 d''8 bes'8 g'8 e'8 | f'2 c''2 | \break
  a'8 bes'8 c''8 d''8 e''8 f''8 g''8 a''8 | bes''4 g''4 e''4 c''4 | f''8 e''8 d''8 c''8 bes'8 g'8 e'8 g'8 | f'1 |
  \bar "|."
}
\layout { }
}
