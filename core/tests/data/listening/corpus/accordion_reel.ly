\version "2.24.0"
% A fast two-page reel for accordion in 2/4 in D major, a melody in
% eighths with chords on the beats, D4 to A5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/4 \key d \major
  d''8 fis''8 <d' fis' a'>4 | e''8 g''8 <e' g' cis''>4 | fis''8 e''8 d''8 cis''8 | <fis' a' d''>4 r4 | \break
  a'8 b'8 cis''8 a'8 | <d' g' b'>4 d''8 b'8 | cis''8 b'8 a'8 g'8 | <cis' e' a'>4 r4 | \break
  fis''8 a''8 g''8 e''8 | <fis' a' d''>4 fis''8 d''8 | e''8 cis''8 a'8 cis''8 | <e' a' cis''>4 r4 | \pageBreak
  d''8 e''8 fis''8 g''8 | <a' cis'' a''>4 g''8 fis''8 | e''8 d''8 cis''8 b'8 | <e' g' a'>4 r4 | \break
  b'8 d''8 g''8 fis''8 | <g' b' e''>4 d''8 b'8 | a'8 fis'8 d'8 fis'8 | <e' g' a'>4 r4 | \break
  d''8 fis''8 <d' fis' a'>4 | e''8 g''8 <e' g' cis''>4 | fis''8 d''8 cis''8 e''8 | <fis' a' d''>4 r4 |
  \bar "|."
}
\layout { }
\midi { }
}
