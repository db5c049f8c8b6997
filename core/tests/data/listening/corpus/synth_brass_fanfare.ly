\version "2.24.0"
% A two-page fanfare for synth brass in 15/4 (five beats of three
% quarters) in B-flat major, B-flat3 to F5, in dotted halves, halves and
% quarters.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3,3,3,3,3 15/4 \key bes \major
  bes2. d'4 f'2 bes'2. a'4 g' f' g'2. | f'2 es'4 d'2. c'4 d' es' f'2 g'4 f'2. | \break
  bes'2. c''4 d''2 es''2. d''4 c'' bes' c''2. | a'2 f'4 g'2. a'4 bes' c'' d''2 c''4 bes'2. | \break
  g'2 a'4 bes'2. f'2 g'4 a'4. g'8 f'4 g'2. | es'2. f'4 g'2 a'2 bes'4 c''2. f'2. | \pageBreak
  d''2. c''4 bes'2 f''2. es''4 d'' c'' d''2. | bes'2 c''4 d''2 es''4 f''2. es''4 d'' c'' bes'2. | \break
  a'2 bes'4 c''2. g'2 a'4 bes'4. a'8 g'4 a'2. | f'2. g'4 a'2 bes'2 c''4 d''2. c''2. | \break
  bes'2. d''4 f''2 es''2. d''4 c'' bes' c''2. | d''2 c''4 bes'2. a'4 g' a' bes'2.~ bes'2. |
  \bar "|."
}
\layout { }
}
