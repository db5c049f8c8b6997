\version "2.24.0"
% A two-page tarantella for clarinet in 6/8 in G minor, fast, in running
% eighths, D4 to C6.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 6/8 \key g \minor
  d''8 g'' fis'' g'' a'' bes'' | a''8 g'' fis'' g''4 d''8 | es''8 d'' c'' bes' c'' d'' | c''8 bes' a' bes'4 g'8 | \break
  a'8 bes' c'' d'' es'' fis' | g'8 a' bes' a'4 d'8 | g'8 bes' d'' g'' f'' es'' | d''4. a'4. | \break
  bes'8 c'' d'' es'' d'' c'' | bes'8 a' g' a'4 fis'8 | g'8 a' bes' c'' bes' a' | bes'4. d''4. | \break
  es''8 d'' c'' d'' c'' bes' | c''8 bes' a' bes'4 g'8 | fis'8 g' a' d' e' fis' | g'4. g'4. | \pageBreak
  bes'8 d'' f'' bes'' a'' g'' | f''8 es'' d'' es''4 c''8 | a'8 c'' es'' g'' f'' es'' | d''4. bes'4. | \break
  c''8 d'' es'' f'' es'' d'' | es''8 d'' c'' d''4 bes'8 | g'8 a' bes' c'' d'' es'' | d''4. a'4. | \break
  d''8 g'' fis'' g'' a'' bes'' | c'''8 bes'' a'' bes''4 g''8 | es''8 f'' g'' d'' es'' c'' | d''4. fis'4. | \break
  g'8 bes' d'' g'' d'' bes' | a'8 c'' es'' fis'' es'' c'' | bes'8 a' g' fis' a' d'' | g'4. g'4. |
  \bar "|."
}
\layout { }
}
