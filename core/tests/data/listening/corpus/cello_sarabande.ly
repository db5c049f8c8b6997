\version "2.24.0"
% A two-page sarabande for cello in 3/4 in D minor, slow, bass clef, C#3
% to F4, leaning on its second beats; its first page closes on D3 played
% twice.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 3/4 \key d \minor
  d4 a4. g8 | f4 e4. d8 | cis4 e4. a8 | d'2. | \break
  c'4 bes4. a8 | g4 bes4. d'8 | e'4 d'4. cis'8 | d'2 a4 | \break
  bes4 g4. e8 | a4 f4. d8 | g4 e4 cis4 | d2 d4 | \pageBreak
  f4 a4. c'8 | bes4 a4. g8 | a4 c'4. f'8 | e'2. | \break
  d'4 c'4. bes8 | a4 g4. f8 | e4 g4. bes8 | a2. | \break
  d'4 f'4. e'8 | d'4 cis'4. d'8 | bes4 g4 a4 | d2. |
  \bar "|."
}
\layout { }
}
