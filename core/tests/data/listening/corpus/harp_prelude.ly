\version "2.24.0"
% A two-page prelude for harp in 4/4 in D major, F-sharp 3 to A5, chords of
% three under a melody; its first page closes on an A major chord held a
% whole bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key d \major
  <d' fis' a'>2 a'4 d''4 | <cis' e' a'>2 g'4 e'4 | <d' fis' b'>4 a'4 g'4 fis'4 | <cis' e' g'>1 | \break
  <b d' g'>2 b'4 g'4 | <a d' fis'>2 d''4 a'4 | <g b e'>4 e'4 <a cis' g'>4 e'4 | <fis a d'>1 | \break
  fis'4 a'4 d''4 fis''4 | <d'' g''>2 <b' e''>2 | <a' cis'' e''>4 d''4 cis''4 b'4 | <e' a' cis''>1 | \pageBreak
  <d' fis' a'>4 fis''4 e''4 d''4 | <b d' g'>2 g''4 e''4 | <cis' e' a'>4 cis''4 e''4 a''4 | <fis'' a''>2 <d'' fis''>2 | \break
  <g' b' d''>4 b'4 a'4 g'4 | <fis' a' d''>2 fis'4 a'4 | <e' g' b'>4 d''4 cis''4 b'4 | <e' a' cis''>1 | \break
  <d' fis' b'>4 d''4 <b e' g'>4 e''4 | <a d' fis'>2 a'4 fis'4 | <g b e'>4 <g cis' e'>4 <a cis' g'>2 | <fis a d'>1 |
  \bar "|."
}
\layout { }
}
