\version "2.24.0"
% Chords tied over a system break into the next system's first chord, whose
% accidentals LilyPond sets again: in columns side by side, or one that the
% outer ties pass over.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \numericTimeSignature \time 4/4 \key d \major
    d''2 r4 <fis' ais' cis''>4~ | \break
    <fis' ais' cis''>2 r4 <d' f' as'>4~ | \break
    <d' f' as'>4 g'2 <fis' as' cis''>4~ | \break
    <fis' as' cis''>4 r4 e''2 \bar "|."
  }
  \layout { }
}
