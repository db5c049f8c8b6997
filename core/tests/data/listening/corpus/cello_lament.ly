\version "2.24.0"
% A slow two-page lament for cello in 3/4 in D minor, bass clef, A2 to F4;
% its first page closes on D3 held a whole bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 3/4 \key d \minor
  d4 f4 a4 | bes2 a4 | g4 f4 e4 | d2. | \break
  a,4 d4 f4 | e4 d4 cis4 | d4 e4 f4 | a2. | \break
  bes4 a4 g4 | f4 e4 d4 | g4 e4 cis4 | d2. | \pageBreak
  f4 a4 d'4 | c'2 bes4 | a4 g4 f4 | e2. | \break
  g4 bes4 d'4 | f'2 e'4 | d'4 cis'4 d'4 | a2. | \break
  bes4 g4 e4 | a4 f4 d4 | a,4 cis4 e4 | d2. |
  \bar "|."
}
\layout { }
}
