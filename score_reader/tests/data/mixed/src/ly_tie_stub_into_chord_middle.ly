\version "2.24.0"
% Chords whose upper two notes carry accidentals, tied over a line break:
% LilyPond reprints the accidentals at the line's start and cuts the middle
% note's tie to a stub before them.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \time 2/4
    c''4 <c'' ees'' gis''>4~ | \break
    <c'' ees'' gis''>8. b'16 g'4 |
    <b' des'' fis''>2~ | \break
    <b' des'' fis''>8 a'8 c''4 \bar "|."
  }
  \layout { }
}
