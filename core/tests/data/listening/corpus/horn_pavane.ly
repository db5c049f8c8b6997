\version "2.24.0"
% A two-page pavane for French horn in 4/4 in F major, written as it
% sounds, A3 to F5, whose repeat runs from the last system of its first
% page over the turn into its second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key f \major
  f'4 a'4 c''4 a'4 | bes'4 g'4 e'4 c'4 | f'4 a'8 g'8 f'4 e'4 | f'1 | \break
  c'4 f'4 a'4 c''4 | d''4 c''4 bes'4 a'4 | g'4 e'4 c'4 e'4 | g'1 | \break
  \repeat volta 2 {
    a'4 c''4 f''4 c''4 | d''4 bes'4 g'4 bes'4 | c''4 a'4 f'4 a'4 | g'2 c'2 | \pageBreak
    f'4 g'4 a'4 bes'4 | c''4 d''4 c''4 bes'4 | a'4 g'4 f'4 e'4 | f'2 r2 | \break
  }
  a4 c'4 f'4 a'4 | g'4 e'4 c'4 e'4 | f'4 a'4 d''4 c''4 | bes'2 g'2 | \break
  a'4 c''4 bes'4 g'4 | f'4 a'4 g'4 e'4 | f'4 c'4 a4 c'4 | f'1 |
  \bar "|."
}
\layout { }
}
