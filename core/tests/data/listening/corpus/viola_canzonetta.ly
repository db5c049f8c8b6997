\version "2.24.0"
% A two-page canzonetta for viola in 6/8 in G major, in alto clef, F-sharp 3
% to D5; its first page closes on D4 played twice.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef alto \time 6/8 \key g \major
  d'4 g'8 b'4 a'8 | g'4 d'8 b4 d'8 | c'4 e'8 a'4 g'8 | fis'4. d'4. | \break
  e'4 g'8 c''4 b'8 | a'4 fis'8 d'4 fis'8 | g'4 b8 c'4 e'8 | d'4. a4. | \break
  b4 d'8 g'4 fis'8 | e'4 c'8 a4 c'8 | b4 g8 a4 cis'8 | d'4. d'4. | \pageBreak
  d'4 fis'8 a'4 c''8 | b'4 g'8 d'4 b8 | c'4 e'8 g'4 e'8 | a'4. fis'4. | \break
  g'4 b'8 d''4 c''8 | b'4 a'8 g'4 e'8 | c'4 a8 fis4 a8 | g4. d'4. | \break
  e'4 g'8 b'4 a'8 | g'4 fis'8 e'4 c'8 | d'4 b8 a4 fis8 | g2. |
  \bar "|."
}
\layout { }
}
