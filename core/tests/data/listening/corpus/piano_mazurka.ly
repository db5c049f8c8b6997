\version "2.24.0"
% A two-page mazurka for piano in 3/4 in A minor, chords in the right hand
% under a dotted melody, B3 to F5, leaning on its second beats.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key a \minor
  <c' e' a'>4 a'8. b'16 <c' e' c''>4 | <d' e' b'>4 gis'4 e'4 | <c' e' a'>4 c''8. d''16 <e' a' e''>4 | <e' gis' b'>2. | \break
  <d' f' a'>4 d''8. c''16 <d' f' b'>4 | <c' e' a'>4 e''4 c''4 | <d' f' a'>4 b'8. a'16 <b d' gis'>4 | <c' e' a'>2. | \break
  <e' g' c''>4 e''8. d''16 <e' g' c''>4 | <d' g' b'>4 d''4 g'4 | <c' e' a'>4 c''8. b'16 <c' fis' a'>4 | <b d' g'>2 g'4 | \pageBreak
  <c' e' g'>4 c''8. e''16 <e' g' c''>4 | <f' a' d''>4 f''4 d''4 | <e' g' c''>4 b'8. a'16 <d' g' b'>4 | <e' g' c''>2. | \break
  <c' e' a'>4 a'8. b'16 <c' e' c''>4 | <d' f' d''>4 e''4 f''4 | <e' a' e''>4 d''8. c''16 <d' e' b'>4 | <c' e' a'>2 e'4 | \break
  <d' f' a'>4 f''8. e''16 <d' f' d''>4 | <c' e' c''>4 b'8. a'16 <b e' gis'>4 | <c' e' a'>4 <b d' gis'>4 <b e' b'>4 | <c' e' a'>2. |
  \bar "|."
}
\layout { }
}
