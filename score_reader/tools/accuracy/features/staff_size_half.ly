\version "2.24.0"
% Bar fixture "staff_size_half", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 15\mm short-indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new StaffGroup <<
\new Staff \with { instrumentName = "Solo" \magnifyStaff #1/2 } {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \key bes \major r8 f''8 bes''4. a''16 g''16 fis''8 r8 |
  <d'' f''>4 es''8. d''16 c''4~ c''16 bes'16 a'8 |
  r2 r4 r16 g'16 a'16 b'16 |
  \break
  c''2~ c''4 e'''8 r8 |
  <c'' d'' f''>2. cis''4 |
  \compressMMRests { R1*1 } |
  d''1 |
  \bar "|."
}
\new Staff \with { instrumentName = "Piano" } {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \key bes \major bes'4 d''4 f''4 bes''4 |
  a'2 g'4 f'4 |
  es'1 |
  \break
  f'2 a'2 |
  bes'4. c''8 d''4 fis'4 |
  g'1 |
  bes'1 |
  \bar "|."
}
>>
\layout { }
\midi { }
}
