\version "2.24.0"
% A two-page jig for clean electric guitar in 12/4 (four beats of three
% quarters) in F mixolydian, fast, written an octave above sounding,
% picked in quarters and eighths.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3,3,3,3 12/4 \key f \mixolydian
  f4 a c' f' es'8 d' c'4 es' d' c' bes a g | a4 c' f' a'2 g'4 f' es' d' c'2. | \break
  d'4 f' bes' a' g'8 f' es'4 d' c' bes a2 c'4 | f'4 g' a' bes' a'8 g' f'4 es' c' a f2. | \break
  c'4 es' g' c''2 bes'4 a' g'8 f' es'4 d'2 f'4 | bes4 d' f' bes' a'8 g' f'4 g' f' es' d'2. | \pageBreak
  es'4 g' bes' es''2 d''4 c'' bes'8 a' g'4 f'2 a'4 | c''4 a' f' es' d'8 c' bes4 c' d' es' f'2. | \break
  a'4 c'' a' g' f'8 es' d'4 c' es' g' bes'2 a'4 | g'4 f' es' d' c'8 bes a4 g bes d' c'2. | \break
  f4 a c' es' d'8 c' bes4 a c' f' a'2 g'4 | f'4 es' d' c' bes8 a g4 a c' es' f'2. |
  \bar "|."
}
\layout { }
}
