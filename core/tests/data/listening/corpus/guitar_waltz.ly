\version "2.24.0"
% A two-page waltz for nylon guitar in 3/4 in A minor, written an octave
% above sounding, A3 to A5 as written, with thirds and sixths at its
% cadences.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key a \minor
  a4 c'4 e'4 | a'2 <c' e'>4 | b4 d'4 f'4 | <e' gis'>2. | \break
  e'4 a'4 c''4 | b'8 a'8 gis'4 a'4 | f'4 a'4 d''4 | <gis' e''>2. | \break
  c''4 b'4 a'4 | g'8 f'8 e'4 d'4 | c'4 e'4 a'4 | <e' b'>2 e'4 | \pageBreak
  a'4 c''4 e''4 | <c'' a''>2 e''4 | d''4 c''4 b'4 | <gis' b'>2. | \break
  a'4 b'4 c''4 | d''8 c''8 b'4 a'4 | g'4 b'4 d''4 | <e' c''>2. | \break
  f'4 a'4 d''4 | c''8 b'8 a'4 e'4 | <d' f'>4 <c' e'>4 <b d'>4 | <e' a'>2. |
  \bar "|."
}
\layout { }
}
