\version "2.24.0"
% A two-page ramble for steel-string guitar in 4/4 in G major, written an
% octave above sounding, E3 to G5 as written, a bass note picked under
% strummed chords and a tune, where a bar near its first page's end is
% followed by one that begins the same way.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key g \major
  g4 <b d' g'>4 d'8 e'8 g'4 | a4 <c' e' a'>4 c''8 b'8 a'4 | fis4 <a d' fis'>4 a'8 fis'8 d'4 | g4 <b d' g'>2. | \break
  c'4 <e' g' c''>4 e''8 d''8 c''4 | b4 <d' g' b'>4 d''8 c''8 b'4 | a4 <c' e' a'>4 g'8 fis'8 e'4 | <d' fis' a'>1 | \break
  g4 <b d' g'>4 b'8 c''8 d''4 | e4 <g b e'>4 e''8 d''8 b'4 | e4 <g b e'>4 g'8 a'8 b'4 | <a d' fis'>2 <a c' d' fis'>2 | \pageBreak
  g4 <b d' g'>4 g''8 fis''8 e''4 | c'4 <e' g' c''>4 e''4 c''4 | a4 <c' e' a'>4 c''8 b'8 a'4 | d'4 <fis' a' d''>4 d''2 | \break
  b4 <d' g' b'>4 d''8 b'8 g'4 | e4 <g b e'>4 g'8 fis'8 e'4 | c'4 <e' a' c''>4 b'8 a'8 g'4 | a4 <d' fis' a'>2. | \break
  g4 <b d' g'>4 b'8 d''8 g''4 | c'4 <e' g' c''>4 e''8 d''8 c''4 | d'4 <fis' a' c''>4 a'8 fis'8 d'4 | <g b d' g'>1 |
  \bar "|."
}
\layout { }
}
