\version "2.24.0"
% A two-page barcarolle for string ensemble in 6/8 in A minor, D4 to A5,
% in long and short notes rocking in the bar; its second page moves to C
% major and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 6/8 \key a \minor
  e'4 a'8 c''4 b'8 | a'4. e'4. | f'4 a'8 d''4 c''8 | b'4. gis'4. | \break
  a'4 c''8 e''4 d''8 | c''8 b'8 a'8 b'4. | c''4 a'8 f'4 d'8 | e'2. | \break
  c''4 e''8 a''4 g''8 | f''4 e''8 d''4 c''8 | b'4 c''8 d''4 e''8 | a'4. e''4. | \pageBreak
  g'4 c''8 e''4 d''8 | c''4. g'4. | a'4 c''8 f''4 e''8 | d''4. g'4. | \break
  e''4 d''8 c''4 b'8 | a'4 gis'8 a'4 b'8 | c''4 b'8 a'4 gis'8 | a'4. e'4. | \break
  f'4 a'8 d''4 f''8 | e''4 c''8 a'4 e'8 | d'4 f'8 b'4 gis'8 | a'2. |
  \bar "|."
}
\layout { }
}
