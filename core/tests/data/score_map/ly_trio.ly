\version "2.24.0"
% A trio over two pages: flute, violin and piano (a grand staff in a
% brace), full names on the first system and short names after it, boxed
% rehearsal letters, tempo words and the bar numbers LilyPond prints at the
% start of every system but the first.
\header { title = "Trio" tagline = ##f }
\paper { #(set-paper-size "a4") indent = 20\mm short-indent = 10\mm }
\layout { \context { \Score rehearsalMarkFormatter = #format-mark-box-alphabet } }
global = { \key g \major \time 4/4 }
fl = \relative c'' { \global
  \tempo "Allegro moderato"
  d4 e fis g | a1 | g4 fis e d | b1 \break
  \mark \default
  c4 d e fis | g1 | fis4 e d c | b1 \break
  d4 e fis g | a1 | g4 fis e d | d1 \pageBreak
  \tempo "Più mosso"
  \mark \default
  b4 c d e | fis1 | e4 d c b | a1 \break
  g4 a b c | d1 | c4 b a fis | g1 \bar "|." }
vn = \relative c' { \global
  b4 c d e | fis1 | e4 d c b | g1
  a4 b c d | e1 | d4 c b a | g1
  b4 c d e | fis1 | e4 d c b | b1
  g4 a b c | d1 | c4 b a g | fis1
  e4 fis g a | b1 | a4 g fis d | d1 }
rh = \relative c'' { \global
  <b d>2 <c e> | <d fis>1 | <c e>2 <b d> | <g b>1
  <a c>2 <b d> | <c e>1 | <b d>2 <a c> | <g b>1
  <b d>2 <c e> | <d fis>1 | <c e>2 <b d> | <b d>1
  <g b>2 <a c> | <b d>1 | <a c>2 <g b> | <fis a>1
  <e g>2 <fis a> | <g b>1 | <fis a>2 <d fis> | <d g>1 }
lh = \relative c { \global \clef bass
  g2 c | d1 | c2 g | g1
  a2 g | c1 | g2 d' | g,1
  g2 c | d1 | c2 g | g1
  e2 a | b1 | a2 e | d1
  c2 d | g1 | d2 d | g,1 }
\score {
  <<
    \new Staff \with { instrumentName = "Flute" shortInstrumentName = "Fl." } \fl
    \new Staff \with { instrumentName = "Violin" shortInstrumentName = "Vn." } \vn
    \new PianoStaff \with { instrumentName = "Piano" shortInstrumentName = "Pno." } <<
      \new Staff \rh
      \new Staff \lh
    >>
  >>
}
