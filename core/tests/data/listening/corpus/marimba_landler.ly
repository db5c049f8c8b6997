\version "2.24.0"
% A two-page ländler for marimba in 3/4 in D major, a melody with double
% stops and chords, A3 to G5; its first page closes on A4 struck three
% times.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key d \major
  d'4 fis'8 a'8 d''4 | cis''4 b'4 a'4 | <g' b'>4 e''4 d''4 | <fis' a'>2. | \break
  b'4 d''8 b'8 g'4 | a'4 fis'4 d'4 | e'4 g'8 b'8 e''4 | <cis'' e''>2. | \break
  d''4 fis''8 d''8 a'4 | b'4 g'4 e'4 | cis'4 e'4 g'4 | a'4 a'4 a'4 | \pageBreak
  <d' fis' a'>4 d''4 fis''4 | e''4 d''8 cis''8 b'4 | <e' g' b'>4 b'4 e''4 | d''4 cis''4 a'4 | \break
  g'4 b'8 d''8 g''4 | fis''4 d''4 a'4 | <g' b'>4 cis''4 e''4 | <fis' a' d''>2. | \break
  b'4 a'8 g'8 fis'4 | e'4 a'4 cis''4 | <a cis' e' g'>4 e''4 cis''4 | <d' fis' a' d''>2. |
  \bar "|."
}
\layout { }
\midi { }
}
