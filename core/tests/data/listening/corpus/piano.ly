\version "2.24.0"
% A two-page piano piece of chords and melody in 3/4, some chords struck
% again at once.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4
  <c' e' g'>4 <c' e' g'> <c' e' g'> | <d' f' a'>2 <d' f' a'>4 | <b d' g'>4 g' f' | <c' e' g'>2. | \break
  <a c' e'>4 <a c' e'> a' | <f' a' c''>2 c''4 | <g b d'>4 <g b d'> d' | <c' e' g'>2. | \break
  <e' g' c''>4 e'' d'' | <f' a' c''>4 c'' a' | <d' g' b'>4 <d' g' b'> <d' g' b'> | <e' g' c''>2. | \pageBreak
  <a c' f'>4 f' a' | <g c' e'>4 e' g' | <f a d'>4 <f a d'> d' | <g b d'>2. | \break
  <c' e' a'>4 a' c'' | <b d' g'>4 <b d' g'> g' | <a c' f'>4 f' d' | <g c' e'>2. | \break
  <f a d'>4 d' f' | <e g c'>4 <e g c'> e' | <g b d'>4 <g b f'> <g b f'> | <e g c'>2. |
  \bar "|."
}
\layout { }
}
