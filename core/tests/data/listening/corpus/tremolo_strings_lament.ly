\version "2.24.0"
% A two-page lament for tremolo strings in 11/4 (three, three, three and
% two quarters) in G minor, slow, in dotted halves, halves and quarters,
% D4 to E-flat5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3,3,3,2 11/4 \key g \minor
  d'2. g'2. bes'2. a'2 | g'2. fis'2 g'4 a'2. d'2 | \break
  es'2. g'2. c''2. bes'2 | a'2 g'4 fis'2. g'2. a'2 | \break
  bes'2. c''2 d''4 es''2. d''2 | c''2. bes'2 a'4 g'2. fis'2 | \pageBreak
  g'2. d''2. bes'2. g'2 | a'2. bes'2 c''4 d''2. es''2 | \break
  d''2. c''2 bes'4 a'2. g'2 | fis'2. g'2 a'4 bes'2. a'2 | \break
  g'2. f'2 es'4 d'2. c'2 | d'2. fis'2 g'1~ g'2 |
  \bar "|."
}
\layout { }
}
