\version "2.24.0"
% A two-page clavinet groove in 7/16 (two, two and three sixteenths) in G
% mixolydian, in sixteenths and eighths, G3 to F5, its first page closing
% on a rest.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2,2,3 7/16 \key g \mixolydian
  g8 d'16 f' g'8 f'16 | d'8 c'16 d' f'8. | g8 d'16 f' a'8 g'16 | f'16 d' c' a g8. | \break
  c'8 g'16 bes' c''8 bes'16 | g'8 f'16 g' bes'8. | c''8 bes'16 g' f'8 d'16 | c'16 d' f' g' a'8. | \break
  d''8 c''16 a' g'8 f'16 | d'8 f'16 g' a'8. | b'8 a'16 g' d''8 c''16 | b'16 a' g' f' d'8. | \break
  g8 d'16 f' g'8 f'16 | d'8 c'16 d' f'8 g'16 | a'8 g'16 f' d'8 c'16 | g8 r8 r8. | \pageBreak
  d''8 c''16 a' g'8 a'16 | c''8 a'16 g' f'8. | d'8 f'16 g' a'8 c''16 | d''16 c'' a' g' f'8. | \break
  c'8 e'16 g' bes'8 a'16 | g'8 e'16 c' d'8. | c'8 e'16 g' c''8 bes'16 | a'16 g' f' e' c'8. | \break
  g8 b16 d' f'8 g'16 | a'8 g'16 f' d'8. | g'8 b'16 d'' f''8 d''16 | c''16 b' a' g' f'8. | \break
  g8 d'16 f' g'8 f'16 | d'8 c'16 d' f'8 g'16 | bes'16 a' g' f' d'8 c'16 | g4.. |
  \bar "|."
}
\layout { }
}
