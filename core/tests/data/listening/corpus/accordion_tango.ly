\version "2.24.0"
% A two-page tango for accordion in 2/4 in D minor, a melody over chords,
% G3 to D6, where a bar near its first page's end is followed by one that
% begins the same way.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/4 \key d \minor
  <a d' f'>8 a'8 d''8 f''8 | <a cis' e'>8 e''8 a''4 | <bes d' g'>8 g''8 f''8 e''8 | <a d' f'>4 d''4 | \break
  <bes d' f'>8 f''8 bes''8 a''8 | <c' e' g'>8 g''8 c''4 | <a c' f'>8 f''8 e''8 d''8 | <a cis' e'>4 e''4 | \break
  <bes d' g'>8 d''8 g''8 bes''8 | <a cis' e'>8 a''16 g''16 f''8 e''8 | <a cis' e'>8 a''16 g''16 f''8 d''8 | <a d' f'>4 d''4 | \pageBreak
  <a d' f'>8 f''8 a''8 d'''8 | <bes d' g'>8 bes''8 g''4 | <a cis' e'>8 cis'''8 a''8 e''8 | <a d' f'>4 f''4 | \break
  <g bes d'>8 d''8 g''8 bes''8 | <a c' f'>8 c'''8 a''4 | <g c' e'>8 e''8 g''8 c'''8 | <a c' f'>4 f''4 | \break
  <bes d' g'>8 g''8 f''8 e''8 | <a d' f'>8 d''8 a'8 f''8 | <a cis' e'>8 e''8 cis''8 a'8 | <a d' f'>4 d''4 |
  \bar "|."
}
\layout { }
}
