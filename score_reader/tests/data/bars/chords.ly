\version "2.24.0"
% Bar fixture "chords", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 <c' e' g'>4 <d' f' a'>4 <e' gis' b'>2 |
  <f' a' c''>2 <g' b' d'' f''>2 |
  <c' e' g' c''>1 |
  \break
  \clef bass <bes, d f>4 <a, cis e>4 <d fis a>2 |
  <es g bes>4. <d f as>8 <c e g>2 |
  \bar "|."
}
\layout { }
\midi { }
}
