\version "2.24.0"
% A piano piece opening with a pickup whose upper staff holds two voices'
% notes a second apart, side by side, and its lower staff a chord.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new PianoStaff <<
    \new Staff { \key ees \major \time 9/8 \partial 8 << { aes'8 } \\ { g'8 } >> | f'4. g'4. ees'4. \bar "|." }
    \new Staff { \clef bass \key ees \major \time 9/8 \partial 8 <bes, d f>8 | bes,4. d4. f4. }
  >>
  \layout { }
}
