\version "2.24.0"
% Unbeamed chords of two and three heads, stems up, each head with two
% dots, before a thirty-second; the flags stand over the dots.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \autoBeamOff
    \numericTimeSignature \time 2/4 \key f \major
    <g' bes'>8.. g'32 <c' e' g'>8.. c''32 | <a' c''>4.. f'16 | \break
    <d' f' a'>8.. e'32 f'8 r8 | <f' a' c''>2 \bar "|."
  }
  \layout { }
}
