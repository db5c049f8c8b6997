\version "2.24.0"
% Whole notes a second apart, side by side: one chord each, and the two
% voices' whole notes a step apart.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \numericTimeSignature \time 4/4
    <d'' e''>1 | <b' c''>1 | << { g'1 } \\ { f'1 } >> | e'1 \bar "|."
  }
  \layout { }
}
