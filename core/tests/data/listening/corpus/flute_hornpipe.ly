\version "2.24.0"
% A two-page hornpipe for flute in 4/4 in D major, C-sharp 4 to B5, in
% running eighths; its first page closes on A4 played three times.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key d \major
  d''8 a'8 fis'8 a'8 d''8 e''8 fis''8 d''8 | g''8 fis''8 e''8 d''8 cis''8 d''8 e''8 cis''8 | d''8 b'8 a'8 g'8 fis'8 g'8 a'8 fis'8 | e'8 fis'8 g'8 a'8 b'4 a'4 | \break
  d''8 a'8 fis'8 a'8 d''8 e''8 fis''8 g''8 | a''8 fis''8 d''8 fis''8 e''8 d''8 cis''8 b'8 | a'8 b'8 cis''8 d''8 e''8 fis''8 g''8 e''8 | d''4 fis''4 d''4 r4 | \break
  fis''8 g''8 a''8 fis''8 g''8 a''8 b''8 g''8 | a''8 fis''8 d''8 e''8 fis''8 e''8 d''8 cis''8 | b'8 cis''8 d''8 b'8 a'8 g'8 fis'8 e'8 | a'4 a'4 a'4 r4 | \pageBreak
  fis''8 e''8 d''8 cis''8 d''8 a'8 fis'8 d'8 | g'8 a'8 b'8 cis''8 d''8 e''8 fis''8 g''8 | a''8 g''8 fis''8 e''8 d''8 cis''8 b'8 a'8 | b'8 cis''8 d''8 e''8 fis''4 e''4 | \break
  d''8 e''8 fis''8 g''8 a''8 b''8 a''8 fis''8 | g''8 e''8 cis''8 e''8 a'8 cis''8 e''8 g''8 | fis''8 a''8 fis''8 d''8 e''8 g''8 e''8 cis''8 | d''8 cis''8 b'8 a'8 b'4 cis''4 | \break
  d''8 a'8 fis'8 a'8 d''8 e''8 fis''8 d''8 | g''8 fis''8 e''8 d''8 cis''8 d''8 e''8 cis''8 | d''8 b'8 a'8 g'8 fis'8 a'8 e'8 cis'8 | d'4 fis'4 d'4 r4 |
  \bar "|."
}
\layout { }
}
