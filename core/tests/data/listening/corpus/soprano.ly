\version "2.24.0"
% A two-page song for a soprano voice in 4/4, in long notes and steps.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \numericTimeSignature \time 4/4 \key f \major
  \tempo "Andante"
  c''2 a'4 f' | bes'2 a'4 g' | a'4 c'' f'' e'' | d''1 | \break
  c''2 d''4 e'' | f''2 c'' | bes'4 a' g' f' | g'1 | \break
  a'2 bes'4 c'' | d''2 bes' | a'4 g' f' e' | f'1 | \pageBreak
  e''2 d''4 c'' | d''2 g' | a'4 bes' c'' d'' | c''1 | \break
  f''2 e''4 d'' | c''2 a' | bes'4 c'' d'' e'' | f''1 | \break
  d''2 c''4 bes' | a'2 g'4 c'' | a'4 g' e' g' | f'1 |
  \bar "|."
}
\layout { }
}
