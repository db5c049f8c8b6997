\version "2.24.0"
% A two-page walking line for acoustic bass in 7/2 (four and three
% half notes) in F dorian, bass clef, sounding an octave under its written
% notes (B-flat1 to F3), whose repeat runs from the last system of its
% first page over the turn into its second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 4,3 7/2 \key f \dorian
  f2 as c' es' d' c' as | bes,2 d f as g es c | \break
  f2 g as c' bes as g | es2 g bes d' c' bes g | \break
  as2 c' es' c' as g f | g2 bes d' f' es' d' bes | \break
  \repeat volta 2 {
    c'2 bes as g f es d | c2 es g bes c' d' es' | \pageBreak
    f'2 es' d' c' bes as g | f2 as c' es' d' bes g | \break
  }
  as2 g f es d c bes, | c2 d es f g as bes | \break
  c'2 d' es' d' c' bes as | g2 f es d c bes, c | \break
  f2 as g f es d c | as2 g es c f1. |
  \bar "|."
}
\layout { }
}
