\version "2.24.0"
% A two-page siciliana for harp in 6/8 in G major, in chords under a
% melody on one staff, D3 to E5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 6/8 \key g \major
  <g b d'>4 g'8 <d' fis' a'>4 fis'8 | <e g b e'>4. <c' e' g'>4. | <b d' g'>4 a'8 b'4 c''8 | <d' fis' a' d''>2. | \break
  <g b e' b'>4 a'8 g'4 fis'8 | <c' e' a'>4. <a d' fis'>4. | <g b d' g'>4 b'8 <a c' fis' a'>4 g'8 | <d fis a d'>2. | \break
  <b d' g' d''>4 e''8 d''4 c''8 | <a c' e' b'>4. <fis a d' a'>4. | <g b e' g'>4 fis'8 e'4 fis'8 | <d g b g'>2. | \pageBreak
  <c e g e'>4 fis'8 g'4 a'8 | <d fis a d'>4. <d' fis' a'>4. | <e g b g'>4 a'8 b'4 g'8 | <a c' e' a'>2. | \break
  <g b d' d''>4 c''8 b'4 a'8 | <e g c' g'>4. <fis a d' a'>4. | <g b d' b'>4 c''8 a'4 fis'8 | <d fis a d'>2. | \break
  <g b d' g'>4 a'8 b'4 d''8 | <c' e' g' c''>4. <a c' fis' a'>4. | <b d' g'>4 fis'8 <a d' fis'>4 a'8 | <g b d' g'>2. |
  \bar "|."
}
\layout { }
}
