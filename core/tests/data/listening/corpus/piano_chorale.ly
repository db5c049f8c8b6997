\version "2.24.0"
% A two-page chorale for piano in 4/4 in D minor, in bass clef, chords of
% three in close and open position, F2 to F4.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 4/4 \key d \minor
  <d f a>4 <d g bes>4 <cis e a>4 <d f a>4 | <bes, d g>2 <a, cis e>2 | <d f a>4 <c f a>4 <bes, d g>4 <a, e a>4 | <d f a>1 | \break
  <f a c'>4 <e g c'>4 <f a c'>4 <g bes d'>4 | <a c' f'>2 <g c' e'>2 | <f a d'>4 <e a cis'>4 <d f d'>4 <e g c'>4 | <f a c'>1 | \break
  <a c' f'>4 <g bes e'>4 <f a d'>4 <e g cis'>4 | <d f d'>2 <a, e cis'>2 | <bes, d bes>4 <g, d bes>4 <a, e a>4 <a, cis g>4 | <d f a>1 | \pageBreak
  <bes, f bes>4 <c g bes>4 <d f a>4 <c e g>4 | <f a c'>2 <c e bes>2 | <f a c'>4 <d f bes>4 <c f a>4 <c e g>4 | <f, c a>1 | \break
  <a, cis e>4 <d f a>4 <g bes d'>4 <e g c'>4 | <f a d'>2 <e g cis'>2 | <d f a>4 <g bes d'>4 <f a c'>4 <e a c'>4 | <e gis b>1 | \break
  <a, e a>4 <d f a>4 <bes, d g>4 <c e g>4 | <f a c'>2 <g bes d'>2 | <bes, d g>4 <a, e g>4 <a, cis e>4 <a, cis g>4 | <d f a>1 |
  \bar "|."
}
\layout { }
}
