\version "2.24.0"
% Accuracy piece "sonatina", written by make_corpus.py.
\header { tagline = ##f }
#(set-default-paper-size "a4")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new PianoStaff <<
\new Staff {
  \autoBeamOn
  \clef treble
  \numericTimeSignature \time 4/4
  \key d \major
  a'16 g'16 fis'16 fis'16 r4 \tuplet 3/2 { g'8 b'8 cis''8 } d''8 cis''8 |
  eis''4 <g' b' d''>2 d''8. eis''16 |
  e''8 fis''8 cis''2 a'8 a'8 |
  \tuplet 3/2 { g'8 fis'8 a'8 } fis'16 fis'16 r8 g'2 | \break
  a'2. a'8 a'8 |
  <e' g' b'>2. e''8. fis''16~ |
  fis''4 r4 d''2 |
  a'16 d''16 cis''16 b'16 d''16 b'16 e''16 fis''16 <g' b' d''>2~ | \break
  <g' b' d''>4 b'8 r8 a'8 g'8 a'16 a'16 d''8~ |
  d''4 <cis'' e'' g''>4 \tuplet 3/2 { a''8 a''8 a''8 } e''16 fis''16 a''8 |
  fis''8. a''16 \tuplet 3/2 { e''8 g''8 a''8 } \tuplet 3/2 { e''8 a''8 g''8 } \tuplet 3/2 { a''8 g''8 fis''8 } |
  e''16 r16 e''16 g''16 g''8. d''16 cis''8 bis'8 cis''4 | \break
  e''2. d''16 b'16 b'16 e''16 |
  \tuplet 3/2 { fis''8 e''8 e''8 } g''8 g''8 <d'' fis'' a''>4 r4 |
  <b' d'' fis''>4 \tuplet 3/2 { d''8 a'8 g'8 } <e' g' b'>2~ |
  <e' g' b'>4 \tuplet 3/2 { a'8 cis''8 fis''8 } <g' b' d''>2 | \pageBreak
  fis''16 r16 fis''8 e''4 \tuplet 3/2 { cis''8 a'8 b'8 } <b d' fis'>4 |
  bis'2 <g' b' d''>2~ |
  <g' b' d''>4 <fis' a' cis''>2 fis''4 |
  \tuplet 3/2 { e''8 d''8 g''8 } \tuplet 3/2 { g''8 fis''8 d''8 } d''16 fis''16 e''16 d''16 d''8. cis''16 | \break
  cis''2 d''8 b'8 \tuplet 3/2 { e''8 e''8 g''8 } |
  <b' d'' fis''>2. e''8. d''16~ |
  d''4 cis''4 cis''2 |
  <d' fis' a'>2 bes'4 \tuplet 3/2 { a'8 d''8 e''8 } | \break
  d''2 \tuplet 3/2 { e''8 e''8 d''8 } \tuplet 3/2 { cis''8 g'8 fis'8 } |
  fis'16 g'16 a'16 d''16 cis''2 a'8 b'8~ |
  b'4 d''4 \tuplet 3/2 { cis''8 fis''8 d''8 } <cis'' e'' g''>4 |
  fis''16 g''16 a''8 a''2 a''16 r16 e''16 e''16 |
  \bar "|."
}
\new Staff {
  \autoBeamOn
  \clef bass
  \numericTimeSignature \time 4/4
  \key d \major
  e2 fis4 d4~ |
  d4 <fis, a, c>2 <g, b, d>4 |
  \tuplet 3/2 { cis8 fis8 e8 } \tuplet 3/2 { cis8 cis8 d8 } \tuplet 3/2 { fis8 b8 fis8 } \tuplet 3/2 { d8 fis8 d8 } |
  g4 des2 cis4~ |
  cis4 <a, cis e>2 r4 |
  g4 <cis e g>2 fis4~ |
  fis4 a2 b4~ |
  b4 fis2 g16 d16 d16 e16 |
  fis2. r4 |
  g2. <d fis a>4 |
  <g b d'>2 <e g b>2 |
  fis4 <b, d fis>4 g2 |
  <cis e g>2. <d fis a>4 |
  g2 g4 <b, d fis>4 |
  e2. <b, d fis>4 |
  b2 cis'4 d'4 |
  \tuplet 3/2 { cis'8 cis'8 d'8 } \tuplet 3/2 { cis'8 a8 cis'8 } a16 g16 fis8 fis8 d8 |
  \tuplet 3/2 { cis8 cis8 d8 } d16 cis16 cis8 r8. e16 g16 d16 e8 |
  fis4 b2 cis'4 |
  <e g b>2 a2~ |
  a4 \tuplet 3/2 { e8 fis8 cis8 } r8 fis8 \tuplet 3/2 { a8 g8 fis8 } |
  fis4 <b, d fis>2 fis4 |
  e8 e8 \tuplet 3/2 { e8 g8 a8 } \tuplet 3/2 { d'8 d'8 a8 } cis'16 b16 a16 g16 |
  \tuplet 3/2 { b8 g8 d8 } \tuplet 3/2 { e8 g8 a8 } \tuplet 3/2 { d'8 cis'8 d'8 } \tuplet 3/2 { a8 e8 fis8 } |
  d2. g4 |
  b2. <b, d fis>4 |
  <cis e g>4 <b, d fis>2 gis4 |
  <e g bis>2 ais2 |
}
>>
\layout { }
\midi { }
}
