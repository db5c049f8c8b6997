\version "2.24.0"
% A fast two-page polka for accordion in 2/4 in F major, a melody in
% eighths with chords on the beats, E4 to F5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/4 \key f \major
  c''8 a'8 <f' a' c''>4 | d''8 bes'8 <f' bes' d''>4 | c''8 a'8 f'8 a'8 | <e' g' c''>4 r4 | \break
  g'8 a'8 bes'8 g'8 | <e' g' c''>4 e''8 c''8 | d''8 c''8 bes'8 a'8 | <f' a'>4 r4 | \break
  f''8 e''8 d''8 c''8 | <g' bes' d''>4 bes'4 | a'8 c''8 g'8 bes'8 | <f' a' c''>4 r4 | \pageBreak
  a'8 bes'8 c''8 d''8 | <g' bes' e''>4 c''4 | d''8 e''8 f''8 d''8 | <a' c'' f''>4 r4 | \break
  e''8 d''8 c''8 bes'8 | <f' a'>4 d''8 c''8 | bes'8 a'8 g'8 e'8 | <e' g' c''>4 r4 | \break
  c''8 a'8 <f' a' c''>4 | d''8 bes'8 <f' bes' d''>4 | c''8 g'8 e'8 g'8 | <f' a' c'' f''>4 r4 |
  \bar "|."
}
\layout { }
}
