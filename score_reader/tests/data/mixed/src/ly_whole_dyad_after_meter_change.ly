\version "2.24.0"
% A system ending in a bar of two voices, then the next opening with a new
% meter (its cautionary time signature after the last bar line of the
% system before) on two voices' whole notes in one column, which the voices
% of that last bar lead to: a note of each voice.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \numericTimeSignature \time 3/4
    e'4 f' g' | << { d''4 e'' f'' } \\ { b2. } >> | \break
    \time 4/4 << { g''1 } \\ { c'1 } >> | e'4 f' g' a' \bar "|."
  }
  \layout { }
}
