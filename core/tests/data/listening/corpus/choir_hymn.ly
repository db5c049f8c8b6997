\version "2.24.0"
% A two-page hymn for choir on "aah" in 3/4 in E-flat major, in four-part
% chords on one staff, C3 to B-flat 4.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key es \major
  <es g bes es'>2 <f as c' f'>4 | <g bes es' g'>2 <f bes d' f'>4 | <es as c' es'>4 <f as d' f'>4 <g bes es' g'>4 | <f bes d' f'>2. | \break
  <g bes es' g'>2 <as c' es' as'>4 | <bes d' f' bes'>2 <as c' f' as'>4 | <g bes es' g'>4 <f as c' f'>4 <f bes d' f'>4 | <es g bes es'>2. | \break
  <c es g c'>2 <d f as d'>4 | <es g bes es'>2 <d f bes d'>4 | <c es g c'>4 <d f bes d'>4 <f as c' f'>4 | <f bes d' f'>2. | \pageBreak
  <bes d' f' bes'>2 <as c' f' as'>4 | <g bes es' g'>2 <f bes d' f'>4 | <es g c' es'>4 <f as c' f'>4 <g bes es' g'>4 | <as c' es' as'>2. | \break
  <g c' es' g'>2 <f as c' f'>4 | <es g bes es'>2 <d f bes d'>4 | <c es as c'>4 <d f bes d'>4 <es g bes es'>4 | <f as c' f'>2. | \break
  <g bes es' g'>2 <as c' f' as'>4 | <bes d' f' bes'>2 <g bes es' g'>4 | <f as c' f'>4 <f bes d' f'>2 | <es g bes es'>2. |
  \bar "|."
}
\layout { }
}
