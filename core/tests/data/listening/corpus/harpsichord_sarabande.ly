\version "2.24.0"
% A two-page sarabande for harpsichord in 3/4 in D minor, slow, in chords
% under a melody on one staff, A3 to G5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key d \minor
  <d' f' a'>4 <f' a' d''>2 | <e' g' cis''>4 <e' a' e''>2 | <d' f' f''>4 e''4 d''4 | <a cis' e' a'>2. | \break
  <d' f' bes'>4 <f' bes' d''>2 | <c' e' g'>4 <e' g' c''>2 | <a d' f'>4 a'4 g'4 | <c' f' a'>2. | \break
  <bes d' g'>4 <d' g' bes'>2 | <a cis' e'>4 <cis' e' a'>2 | <d' f' d''>4 c''4 bes'4 | <a cis' e' a'>2. | \pageBreak
  <d' f' a'>4 <f' a' f''>2 | <e' g' e''>4 d''4 cis''4 | <f' a' d''>4 <g' bes' e''>2 | <a' cis'' e''>2. | \break
  <g' bes' d''>4 <bes' d'' g''>2 | <f' a' f''>4 e''4 d''4 | <e' g' cis''>4 <g' bes' e''>2 | <f' a' d''>2. | \break
  <bes d' g'>4 <d' g' bes'>2 | <a d' f'>4 <cis' e' a'>2 | <d' f' bes'>4 <a cis' e' g'>2 | <a d' f' a'>2. |
  \bar "|."
}
\layout { }
}
