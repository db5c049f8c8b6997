\version "2.24.0"
% A two-page song for FM electric piano in 16/16 (four beats of three
% sixteenths and two of two) in F major, E4 to G5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3,3,3,3,2,2 16/16 \key f \major
  f'8. a'8 c''16 f''8. e''8 d''16 c''8 a'8 | bes'8. a'8 g'16 a'8. c''8 f'16 g'8 e'8 | \break
  f'8. g'8 a'16 bes'8. c''8 d''16 e''8 c''8 | d''8. c''8 bes'16 a'8. g'8 f'16 e'8 g'8 | \break
  a'8. c''8 f''16 e''8. d''8 c''16 d''8 bes'8 | c''8. a'8 f'16 g'8. a'8 bes'16 a'8 g'8 | \pageBreak
  f'8. a'8 c''16 e''8. d''8 c''16 bes'8 a'8 | g'8. bes'8 d''16 f''8. e''8 d''16 c''8 bes'8 | \break
  a'8. c''8 e''16 g''8. f''8 e''16 d''8 c''8 | bes'8. d''8 c''16 a'8. bes'8 g'16 a'8 f'8 | \break
  g'8. a'8 bes'16 c''8. a'8 f'16 d''8 c''8 | bes'8. g'8 e'16 f'2~ f'8 |
  \bar "|."
}
\layout { }
}
