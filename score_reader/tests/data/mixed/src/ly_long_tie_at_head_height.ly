\version "2.24.0"
% A whole note in a space tied over a bar that a run of sixteenths on the
% staff above makes wide: LilyPond ends so long a tie at the heads' own height.
\header { tagline = ##f }
#(set-default-paper-size "a4")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
  \new PianoStaff <<
  \new Staff {
    \key es \major \time 4/4
    g''16 f'' es'' d'' c'' bes' as' g' f' g' as' bes' c'' d'' es'' f'' | g''1 | g''1 \bar "|."
  }
  \new Staff {
    \clef bass \key es \major \time 4/4
    es1~ | es16 c16 g,16 bes,16 <as, c>4 \grace c16 \grace es16 d8. c16 d8 c8 | << { bes,2 r2 } \\ { es,1 } >> \bar "|."
  }
  >>
  \layout { }
}
