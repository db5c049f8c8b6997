\version "2.24.0"
% Ties into the next system, whose new key and meter LilyPond shows ahead
% after the last bar line.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
  \new Staff {
    \key bes \major \numericTimeSignature \time 6/8
    g''4. f''4 d''8~ | \break
    \key e \major d''8 e''8 fis''8 gis''4. |
    b'4. a'4.~ | \break
    \numericTimeSignature \time 3/4 a'4 gis'2 \bar "|."
  }
  \layout { }
}
