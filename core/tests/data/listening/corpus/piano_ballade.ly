\version "2.24.0"
% A two-page ballade for piano in 4/4 in G major, in chords for both hands
% under a melody on one staff, G3 to E5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key g \major
  <g b d' g'>2 <b d' g' b'>4 a'4 | <c' e' g'>2 <c' e' a'>4 g'4 | <b d' fis'>4 a'4 <d' fis' c''>4 b'4 | <b d' g'>1 | \break
  <g b e' g'>2 b'4 c''4 | <a d' fis' d''>2 c''4 b'4 | <a c' e' a'>4 b'4 <a d' fis' c''>4 a'4 | <b d' g' b'>1 | \break
  <c' e' g' c''>2 b'4 a'4 | <b d' g'>2 a'4 b'4 | <a c' e'>4 fis'4 <a d' fis'>4 a'4 | <b d' g'>1 | \pageBreak
  <e' g' b'>2 <e' g' c''>4 b'4 | <d' fis' a'>2 <d' fis' b'>4 a'4 | <c' e' g'>4 fis'4 <a c' e'>4 g'4 | <fis a d' fis'>1 | \break
  <g b d' b'>2 d''4 c''4 | <e' g' c'' e''>2 d''4 c''4 | <b d' g' b'>4 a'4 <c' e' g'>4 fis'4 | <a d' fis' a'>1 | \break
  <g b d' g'>2 <b e' g' b'>4 a'4 | <c' e' a' c''>2 b'4 a'4 | <b d' g'>4 <a c' fis'>4 <b d' g'>4 <a d' fis'>4 | <g b d' g'>1 |
  \bar "|."
}
\layout { }
}
