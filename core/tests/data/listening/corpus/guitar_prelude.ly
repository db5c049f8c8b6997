\version "2.24.0"
% A two-page prelude for classical guitar in 3/4 in A minor, written as it
% sounds, arpeggios and chords, E3 to A5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key a \minor
  a8 e'8 a'8 c''8 e''4 | <c'' e''>2 a'4 | d'8 a'8 d''8 f''8 a''4 | <f'' a''>2 d''4 | \break
  g8 d'8 g'8 b'8 d''4 | <b' d''>2 g'4 | c'8 g'8 c''8 e''8 g''4 | <e'' g''>2. | \break
  f8 c'8 f'8 a'8 c''4 | <a' c''>2 f'4 | e8 b8 e'8 gis'8 b'4 | <gis' b'>2. | \pageBreak
  a8 e'8 a'8 c''8 e''4 | <b' d''>4 c''4 a'4 | d'8 f'8 a'8 d''8 f''4 | <e'' g''>2 e''4 | \break
  c'8 e'8 g'8 c''8 e''4 | <d'' f''>4 e''4 c''4 | b8 e'8 gis'8 b'8 d''4 | <c'' e''>2 b'4 | \break
  a8 c'8 e'8 a'8 c''4 | <f' a' d''>2 <e' gis' b'>4 | <c' e' a'>2 <b d' gis'>4 | <a c' e' a'>2. |
  \bar "|."
}
\layout { }
}
