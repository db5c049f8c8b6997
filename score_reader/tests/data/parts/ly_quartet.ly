\version "2.24.0"
% A string quartet whose viola and cello rest through the second line: the
% engraver leaves their staves out there.
\header { tagline = ##f }
\paper { #(set-paper-size "a4") indent = 15\mm }
\layout { \context { \Staff \RemoveEmptyStaves } }
global = { \key d \major \time 4/4 }
vlnI = \relative c'' { \global d4 e fis g | a1 | g4 fis e d | a'1 \break
  b4 a g fis | e1 | d4 e fis g | a1 \break
  d,4 e fis g | a1 | fis4 e d cis | d1 \bar "|." }
vlnII = \relative c' { \global fis4 g a b | cis1 | b4 a g fis | e1
  g4 fis e d | cis1 | b4 cis d e | fis1
  fis4 g a b | cis1 | a4 g fis e | fis1 }
vla = \relative c' { \global \clef alto d2 d | e1 | d2 d | cis1
  R1*4
  d2 d | e1 | d2 e | d1 }
vlc = \relative c { \global \clef bass d2 d | a1 | b2 g | a1
  R1*4
  d2 d | a1 | b2 a | d1 }
\score {
  \new StaffGroup <<
    \new Staff \with { instrumentName = "Violin I" shortInstrumentName = "Vl. I" } \vlnI
    \new Staff \with { instrumentName = "Violin II" shortInstrumentName = "Vl. II" } \vlnII
    \new Staff \with { instrumentName = "Viola" shortInstrumentName = "Va." } \vla
    \new Staff \with { instrumentName = "Cello" shortInstrumentName = "Vc." } \vlc
  >>
}
