\version "2.24.0"
% A three-page melody for following a performance: four bars a system,
% three systems a page, the second page played twice.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \numericTimeSignature \time 4/4
  c'4 d' e' f' | g'2 e'4 c' | d'4 f' a' g' | e'1 | \break
  a'4 g' f' e' | d'8 e' f' g' a'2 | b'4 a' g' f' | e'2 g' | \break
  c''4 b' a' g' | f'4 a' c'' a' | g'4 e' d' b | c'1 | \pageBreak
  \repeat volta 2 {
    e'4 g' c'' g' | f'4 a' d'' a' | g'4 b' d'' b' | c''1 | \break
    d''4 c'' b' a' | g'8 a' b' c'' d''2 | e''4 d'' c'' b' | a'2 f' | \break
    g'4 a' b' c'' | d''4 b' g' e' | f'4 d' b g | c'1 | \pageBreak
  }
  f'4 a' c'' f'' | e''4 c'' a' f' | g'4 bes' d'' g'' | f''1 | \break
  bes'4 a' g' f' | e'8 f' g' a' bes'2 | a'4 g' f' e' | d'2 f' | \break
  a'4 c'' e'' c'' | b'4 g' d' b | c'4 e' g' e' | c'1 |
  \bar "|."
}
\layout { }
}
