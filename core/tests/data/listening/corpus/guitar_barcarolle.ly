\version "2.24.0"
% A two-page barcarolle for nylon-string guitar in 3/4 in A minor, a bass
% and chords under a melody, written as it sounds, E2 to C5; near its first
% page's end a bar is followed by one that begins the same way.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key a \minor
  a,4 <e a c'>4 e'4 | e4 <gis b d'>4 e'4 | a,4 <e a c'>4 a'4 | <e gis b e'>2. | \break
  d4 <f a d'>4 f'4 | a,4 <e a c'>4 e'4 | b,4 <dis fis a>4 b4 | <e gis b>2. | \break
  c4 <e g c'>4 g'4 | c4 <e g c'>4 e'4 | f4 <a c' f'>4 d'4 | <e gis b e'>2. | \pageBreak
  a,4 <e a c'>4 c''4 | g,4 <d g b>4 b'4 | f,4 <c f a>4 a'4 | <e, b, e gis>2. | \break
  d4 <f a d'>4 a'4 | e4 <g c' e'>4 g'4 | f4 <a c' f'>4 e'4 | <e gis d'>2. | \break
  a,4 <e a c'>4 e'4 | d4 <f a d'>4 f'4 | e4 <gis b d'>4 b4 | <a, e a c'>2. |
  \bar "|."
}
\layout { }
}
