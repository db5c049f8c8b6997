\version "2.24.0"
% A two-page lullaby for a voice singing oohs in 3/4 in F major, C4 to F5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key f \major
  c'4 f'4 a'4 | g'2 f'4 | e'4 g'4 c''4 | a'2. | \break
  bes'4 a'4 g'4 | f'4 g'4 a'4 | g'2 e'4 | f'2. | \break
  a'4 c''4 f''4 | e''2 d''4 | c''4 bes'4 g'4 | c''2. | \pageBreak
  d''4 c''4 bes'4 | a'2 c''4 | bes'4 g'4 e'4 | f'2 g'4 | \break
  a'4 bes'4 c''4 | d''2 bes'4 | a'4 f'4 g'4 | e'2. | \break
  c'4 f'4 a'4 | c''2 bes'4 | a'4 g'4 e'4 | f'2. |
  \bar "|."
}
\layout { }
}
