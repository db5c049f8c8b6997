\version "2.24.0"
% A two-page serenade for cello played pizzicato in 3/4 in D minor, in bass
% clef, G2 to D4, whose first page closes on A2 plucked three times.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 3/4 \key d \minor
  d4 f4 a4 | d'4 a4 f4 | g4 bes4 d'4 | a2 r4 | \break
  f4 a4 c'4 | bes4 g4 e4 | a4 cis4 e4 | d2 r4 | \break
  bes,4 d4 f4 | g4 e4 cis4 | d4 f4 e4 | a,4 a,4 a,4 | \pageBreak
  d4 e4 f4 | g4 a4 bes4 | c'4 a4 f4 | c2 r4 | \break
  f4 e4 d4 | c4 bes,4 a,4 | g,4 bes,4 e4 | a,2 r4 | \break
  d4 a4 f4 | bes4 g4 e4 | a4 e4 cis4 | d2. |
  \bar "|."
}
\layout { }
}
