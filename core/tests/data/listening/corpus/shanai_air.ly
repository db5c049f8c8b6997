\version "2.24.0"
% A two-page shanai air in 14/8 (three, two, two, three, two and two
% eighths) on D with E-flat and F-sharp, D4 to E-flat5, in long held
% notes; its repeat runs from the last system of its first page over the
% turn into its second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3,2,2,3,2,2 14/8 \key g \minor
  d'4. es'4 fis'4 g'4. a'4 g'4 | a'2. bes'4 a'4 g'8 fis' g'4 | \break
  fis'4. es'4 d'4 es'4. fis'4 g'4 | a'1~ a'4. g'8 fis'4 | \break
  \repeat volta 2 {
    d''4. c''4 bes'4 a'4. bes'4 c''4 | d''2. es''4 d''8 c'' bes'4 a'4 | \pageBreak
    g'4. a'4 bes'4 a'4. g'4 fis'4 | g'4. fis'4 es'4 d'4.~ d'2 | \break
  }
  a'4. bes'4 c''4 d''4. es''4 d''4 | c''4. bes'4 a'4 g'4. fis'4 g'4 | \break
  a'4. d''4 c''4 bes'4. a'4 g'4 | fis'4. es'4 fis'4 d'4.~ d'2 |
  \bar "|."
}
\layout { }
}
