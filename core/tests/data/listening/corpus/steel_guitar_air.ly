\version "2.24.0"
% A two-page air for steel-string guitar in 3/4 in D major, written an
% octave above sounding, G3 to D5 as written, a bass note picked under
% strummed chords, closing on a full D chord.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key d \major
  d'4 <fis' a'>4 <fis' a'>4 | a4 <e' g'>4 <e' g'>4 | d'8 e'8 fis'8 g'8 a'4 | <d' fis' a'>2. | \break
  g4 <d' g' b'>4 b'4 | a'4 fis'8 e'8 d'4 | e'4 <cis' e' g'>4 a'4 | <cis' e' a'>2. | \break
  d'8 fis'8 a'8 d''8 cis''4 | b'4 <d' g'>4 g'4 | fis'8 e'8 d'8 fis'8 e'4 | <a cis' e' a'>2. | \pageBreak
  fis'4 <a d' fis'>4 a'4 | g'4 <b d' g'>4 b'4 | a'8 b'8 a'8 g'8 fis'4 | <a e' g'>2. | \break
  b'4 <d' g' b'>4 d''4 | cis''4 <e' a'>4 a'4 | b'8 a'8 g'8 fis'8 e'4 | <a d' fis'>2 e'4 | \break
  d'8 fis'8 a'8 d''8 b'4 | g'4 <cis' e' a'>4 e'4 | fis'4 e'4 <a cis' g'>4 | <d' fis' a' d''>2. |
  \bar "|."
}
\layout { }
}
