\version "2.24.0"
% A chord tied over a line break where the key changes at the line's start
% after the upper staff's grace notes: the ties into the lower staff's chord
% pass over the naturals that cancel the old key, set after its signature,
% and end before the chord's own sharp.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new PianoStaff <<
    \new Staff {
      \key a \major \time 3/4
      e''4 d''4 cis''4 | \break
      \key c \major \grace a'16 \grace c''16 b'8 a'8 g'4 f'4 |
      e'2. \bar "|."
    }
    \new Staff {
      \clef bass \key a \major \time 3/4
      a2 <b, d fis>4~ |
      \key c \major <b, d fis>8. e16 g4 f4 |
      c2. \bar "|."
    }
  >>
  \layout { }
}
