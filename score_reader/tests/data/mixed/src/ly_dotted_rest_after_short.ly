\version "2.24.0"
% Dotted rests set close after a thirty-second or a sixteenth: each dot is
% the rest's, not the note's before it.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
  \new Staff {
    \numericTimeSignature \time 4/4
    d''8 b'8 c''8.. b'32 r4. f'8 | d''8 b'8 c''8.. b'32 r4. f'8 |
    e''16 r8. e''4 e''16 r8. e''4 | e''16 r8. e''4 e''16 r8. e''4 | d''8 b'8 c''8.. b'32 r4. f'8 \bar "|."
  }
  \layout { }
}
