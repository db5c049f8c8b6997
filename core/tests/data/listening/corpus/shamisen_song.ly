\version "2.24.0"
% A two-page shamisen song in 11/16 (two, two, three, two and two
% sixteenths) on E (E F A B C), E4 to F5, plucked in eighths and
% sixteenths; its first page closes on B4 plucked twice.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2,2,3,2,2 11/16 \key e \phrygian
  e'8 f' a'8. b'8 c'' | b'16 a' f'8 e'8. f'8 a' | b'8 c''16 b' a'8. f'8 e' | f'8 a' b'8. e'4 | \break
  a'8 b' c''8. e''8 c'' | b'16 c'' b' a' f'8. e'8 f' | a'8 a' b'8. c''8 b' | a'8 f' e'8. e'4 | \break
  e''8 c'' b'8. a'8 f' | e'16 f' a' b' c''8. b'8 a' | f'8 e' f'8. a'8 c'' | c''8 a' f'8. b'8 b' | \pageBreak
  e''8 f'' e''8. c''8 b' | c''16 b' a'8 b'8. c''8 e'' | f''8 e'' c''8. b'8 a' | b'8 c'' a'8. e'4 | \break
  a'8 b' c''16 e'' c'' b'8 a' | f'16 e' f' a' b'8. a'8 f' | e'8 f' a'8. b'8 c'' | e''8 c'' b'8. e''4 | \break
  f''16 e'' c''8 b'8. a'8 f' | e'8 f' a'8. c''16 b' a'8 | f'8 a' b'8. a'8 f' | b'8 f' e'4~ e'8. |
  \bar "|."
}
\layout { }
}
