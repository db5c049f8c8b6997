\version "2.24.0"
% A two-page song for fretless bass in 9/2 (three beats of three
% halves) in E dorian, bass clef, sounding an octave under its written
% notes (D2 to E3), in halves and dotted wholes.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 3,3,3 9/2 \key e \dorian
  e2 g b d'1. b2 a g | fis2 a cis' e'1. d'2 cis' b | \break
  a2 fis d e1. g2 b d' | cis'1. b2 a fis g1. | \break
  e2 fis g a1. b2 cis' d' | e'1. d'2 b g a1. | \pageBreak
  b2 a g fis1. e2 fis g | a1. cis'2 e' cis' d'1. | \break
  b2 g e fis1. a2 cis' e' | d'1. b2 a fis e1. | \break
  g2 a b cis'1. d'2 cis' a | b2 a fis g1. e1. |
  \bar "|."
}
\layout { }
}
