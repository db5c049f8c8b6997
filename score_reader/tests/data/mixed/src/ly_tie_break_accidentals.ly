\version "2.24.0"
% Chords tied over a system break into the next system's first chord, whose
% outer head has an accidental LilyPond sets again: the outer tie goes round
% it, under the lowest head's or over the highest head's.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \numericTimeSignature \time 4/4 \key e \major
    e''2 r4 <ais' cis'' e''>4~ | \break
    <ais' cis'' e''>2 r4 <cis' e' g'>4~ | \break
    <cis' e' g'>4 g'2 <c' e' ges'>4~ | \break
    \key es \major
    <c' e' ges'>4 r4 r4 <cis' es' ges'>4~ | \break
    <cis' es' ges'>4 r4 r4 <f' aes' ces''>4~ | \break
    <f' aes' ces''>4 r4 e''2 \bar "|."
  }
  \layout { }
}
