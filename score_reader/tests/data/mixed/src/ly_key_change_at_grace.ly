\version "2.24.0"
% A key changed at a line's start where the upper staff's bar opens with
% grace notes: LilyPond sets the lower staff's old signature at the line's
% start and the naturals that cancel it after it, both before the first note.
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
      a2. |
      \key c \major g4 f4 c4 |
      c2. \bar "|."
    }
  >>
  \layout { }
}
