\version "2.24.0"
% A two-page impromptu for piano in 4/4 in C major, in chords under a melody
% on one staff, A3 to A5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key c \major
  <c' e' g'>4 e''4 <g' c'' e''>4 d''4 | <f' a' c''>2 <f' b' d''>2 | <e' g' c''>4 g'4 <e' a' c''>4 e''4 | <d' g' b'>2. r4 | \break
  <e' a' c''>4 b'4 <a c' a'>4 g'4 | <f' a' d''>2 <d' f' a'>2 | <e' g' c''>4 d''4 <g' b' e''>4 d''4 | <g' c'' e''>2. r4 | \break
  <c'' e'' a''>4 g''4 <a' c'' f''>4 e''4 | <g' b' d''>2 <e' g' c''>2 | <f' a' d''>4 c''4 <d' g' b'>4 a'4 | <e' g' c''>2 <d' g' b'>2 | \pageBreak
  <c' f' a'>4 c''4 <d' f' bes'>4 a'4 | <c' e' g'>2 <e' g' c''>2 | <f' a' d''>4 e''4 <f' a' f''>4 d''4 | <g' b' d''>2. r4 | \break
  <e' g' c''>4 e''4 <g' c'' g''>4 f''4 | <a' c'' e''>2 <f' a' d''>2 | <e' g' c''>4 b'4 <c' f' a'>4 g'4 | <f' a' d''>2 <d' g' b'>2 | \break
  <c' e' c''>4 g''4 <c'' e'' g''>4 e''4 | <a' d'' f''>2 <f' a' d''>2 | <e' g' c''>4 <d' f' b'>4 <e' g' c''>4 <d' g' b'>4 | <e' g' c''>1 |
  \bar "|."
}
\layout { }
}
