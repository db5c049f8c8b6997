\version "2.24.0"
% A two-page country song for steel-string guitar in 4/4 in D major,
% written an octave above sounding, E3 to G5 as written, a bass
% note picked under strummed chords and a tune, where a bar near its
% first page's end is followed by one that begins the same way.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key d \major
  d'4 <fis' a' d''>4 a'8 fis'8 d'4 | g4 <b d' g'>4 b'8 a'8 g'4 | a4 <cis' e' a'>4 cis''8 b'8 a'4 | d'4 <fis' a' d''>2. | \break
  b4 <d' fis' b'>4 d''8 cis''8 b'4 | g4 <b d' g'>4 e''8 d''8 b'4 | e4 <g b e'>4 g'8 a'8 b'4 | <a cis' e' a'>1 | \break
  fis4 <a d' fis'>4 fis'8 g'8 a'4 | a4 <cis' e' g'>4 e''8 d''8 cis''4 | a4 <cis' e' g'>4 a'8 b'8 cis''4 | <a d' fis' d''>2 <a cis' e' a'>2 | \pageBreak
  d'4 <fis' a' d''>4 d''8 e''8 fis''4 | g4 <b d' g'>4 g''8 fis''8 e''4 | e4 <g b e'>4 b'8 cis''8 d''4 | a4 <cis' e' a'>2. | \break
  b4 <d' fis' b'>4 fis''8 e''8 d''4 | fis4 <a cis' fis'>4 cis''8 b'8 a'4 | g4 <b d' g'>4 b'8 a'8 g'4 | a4 <cis' e' a'>2. | \break
  d'4 <fis' a' d''>4 a'8 d''8 fis''4 | g4 <b d' g'>4 e''8 d''8 b'4 | a4 <cis' e' g'>4 e''8 cis''8 a'4 | <d' a' d'' fis''>1 |
  \bar "|."
}
\layout { }
}
