\version "2.24.0"
% A two-page air for chiff lead synth in 20/16 (six beats of three
% sixteenths and one of two) in D minor, E4 to D6.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3,3,3,3,3,3,2 20/16 \key d \minor
  d''8. f''8 e''16 d''8 a'16 f'8. a'8 d''16 e''8 f''16 g''8 | a''8. g''8 f''16 e''8 d''16 cis''8. e''8 a'16 cis''8 e''16 a''8 | \break
  f''8. e''8 d''16 c''8 bes'16 a'8. g'8 f'16 e'8 f'16 g'8 | a'8. d''8 f''16 a''8 g''16 f''8. e''8 d''16 cis''8 b'16 a'8 | \break
  bes'8. d''8 g''16 f''8 e''16 d''8. c''8 bes'16 a'8 c''16 f''8 | e''8. d''8 cis''16 d''8 e''16 a'8. cis''8 e''16 d''8 cis''16 d''8 | \pageBreak
  f''8. a''8 f''16 d''8 a'16 bes'8. d''8 f''16 e''8 d''16 c''8 | c''8. e''8 g''16 f''8 e''16 f''8. a'8 c''16 f''8 g''16 a''8 | \break
  bes''8. a''8 g''16 f''8 d''16 g''8. f''8 e''16 d''8 c''16 bes'8 | a'8. cis''8 e''16 a''8 g''16 f''8. e''8 d''16 cis''8 e''16 a'8 | \break
  d''8. f''8 a''16 d'''8 c'''16 bes''8. a''8 g''16 f''8 e''16 d''8 | e''8. g''8 bes''16 a''8 f''16 e''8 cis''16 a'8. cis''8 e''16 d''8 |
  \bar "|."
}
\layout { }
}
