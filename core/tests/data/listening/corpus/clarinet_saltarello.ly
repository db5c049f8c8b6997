\version "2.24.0"
% A two-page saltarello for clarinet in 2/4 in G minor, written as it
% sounds, G3 to A5, leaping from G3 to A5 near its first page's end.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/4 \key g \minor
  d'8 g'8 bes'8 a'8 | g'8 d'8 g'4 | a'8 bes'8 c''8 a'8 | bes'4 g'4 | \break
  d''8 c''8 bes'8 a'8 | g'8 fis'8 g'4 | es'8 d'8 c'8 bes8 | a4 d'4 | \break
  g8 bes8 d'8 g'8 | bes'8 a'8 g'8 fis'8 | g4 a''4 | g''4 r4 | \pageBreak
  bes'8 a'8 g'8 f'8 | es'8 d'8 es'4 | c''8 bes'8 a'8 g'8 | fis'4 d'4 | \break
  g'8 a'8 bes'8 c''8 | d''8 es''8 d''4 | c''8 bes'8 a'8 g'8 | a'4 d'4 | \break
  bes8 d'8 g'8 bes'8 | a'8 c''8 fis'8 a'8 | g'8 d'8 bes8 d'8 | g4 r4 |
  \bar "|."
}
\layout { }
}
