\version "2.24.0"
% Bar fixture "staff_size_small", written by make_sources.py.
#(set-global-staff-size 14)
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \key f \major c''4 d''8 e''8 f''4. g''8 |
  a''16 g''16 f''16 e''16 d''4 r4 <c'' e''>4 |
  bes'2 r8 a'8 g'8 fis'8 |
  \break
  g'4. a'16 b'16 c''4 r4 |
  <f' a' c''>2 e''8. d''16 c''4 |
  r2 c''2 |
  f'1 |
  \bar "|."
}
\layout { }
\midi { }
}
