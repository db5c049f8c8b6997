\version "2.24.0"
% A two-page bossa for alto saxophone in 4/4 in B-flat major, written as it
% sounds, F3 to C5, whose repeat runs from the last system of its first page
% over the turn into its second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
music = {
  \time 4/4 \key bes \major
  f4 bes8 d'8 f'4. es'8 | d'4 c'4 bes2 | es'4 g'8 bes'8 a'4. g'8 | f'2 r2 | \break
  g'4 f'8 es'8 d'4 bes4 | c'4 es'8 g'8 f'2 | bes4 d'8 f'8 es'4 c'4 | d'1 | \break
  \repeat volta 2 {
    bes'4 a'8 g'8 f'4 d'4 | es'4. g'8 c''2 | a'4 f'8 d'8 es'4 c'4 | bes2 d'2 | \pageBreak
    f'4 g'8 a'8 bes'4 f'4 | g'4. es'8 c'2 | d'4 f'8 a'8 c''4 a'4 | bes'2 r2 | \break
  }
  d'4 f'8 bes'8 a'4 g'4 | f'4. d'8 bes2 | c'4 es'8 g'8 bes'4 a'4 | g'2 es'2 | \break
  f'4 d'8 bes8 c'4 a4 | bes4 d'8 f'8 es'4 g'4 | f'4 a8 c'8 es'4 d'4 | bes1 |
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
