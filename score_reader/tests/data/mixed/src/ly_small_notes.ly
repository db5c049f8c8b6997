\version "2.24.0"
% Notes set smaller than the staff's that count in their bars: the first
% bar, which no pickup fills without them, a small chord beside a rest, a
% small whole chord alone in the last bar; and a grace before a note, which
% does not count.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \numericTimeSignature \time 4/4
    c''4 \once \tiny d''4 \once \tiny e''8 f''8 g''4 |
    \grace b'8 a'2 \once \tiny <c'' e''>4 r4 |
    \once \tiny <e' g' c''>1 \bar "|."
  }
  \layout { }
}
