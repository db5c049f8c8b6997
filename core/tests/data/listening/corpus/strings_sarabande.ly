\version "2.24.0"
% A two-page sarabande for string ensemble in 3/4 in A minor, in
% four-part chords on one staff, A3 to E5; its first page closes on an
% E major chord held a whole bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key a \minor
  <a c' e' a'>4 <c' e' a' c''>2 | <b d' g' b'>4 <b e' g' b'>2 | <a c' f' a'>4 <a d' f' a'>4 <b e' gis' b'>4 | <a c' e' a'>2. | \break
  <c' e' g' c''>4 <d' g' b' d''>2 | <c' f' a' c''>4 <d' f' a' d''>2 | <c' e' g' e''>4 <d' f' a' d''>4 <d' g' b' d''>4 | <c' e' g' c''>2. | \break
  <b e' g' b'>4 <c' f' a' c''>2 | <a d' f' a'>4 <c' e' g' c''>2 | <d' f' a' d''>4 <d' f' b' d''>4 <c' e' a' c''>4 | <b e' gis' b'>2. | \pageBreak
  <c' e' a' c''>4 <c' e' g' e''>2 | <d' f' a' d''>4 <c' f' a' c''>2 | <c' e' g' c''>4 <b e' gis' b'>2 | <a c' e' a'>2. | \break
  <a d' f' a'>4 <d' f' a' d''>2 | <c' e' g' c''>4 <e' g' c'' e''>2 | <d' f' b' d''>4 <d' e' gis' b'>4 <c' e' a' c''>4 | <b e' gis' b'>2. | \break
  <c' f' a' c''>4 <d' f' a' d''>2 | <c' e' a' c''>4 <b d' f' b'>2 | <a c' e' a'>4 <c' e' a' c''>4 <b e' gis' b'>4 | <a c' e' a'>2. |
  \bar "|."
}
\layout { }
}
