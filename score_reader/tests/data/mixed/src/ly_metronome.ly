\version "2.24.0"
% Metronome marks over the first notes of their bars: the note of each mark
% (a quarter, an eighth with its flag, a dotted quarter) is drawn with the
% music font above the staff.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
  \new Staff {
    \numericTimeSignature \time 4/4 \tempo "Allegro" 4 = 132 a''4 g''8 f''8 e''2 |
    \tempo 8 = 92 c'''4 b''4 a''2 | \break
    \time 6/8 \tempo 4. = 60 g''8 a''8 b''8 c'''4. |
    \tempo "Adagio" 4 = 66 d'''2. \bar "|."
  }
  \layout { }
}
