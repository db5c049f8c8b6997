\version "2.24.0"
% A three-page cello gigue in 12/8 in D minor, bass clef with a system in
% tenor clef high on the A string: running eighths, long-short figures and
% dotted quarters, leaps of an octave down to the open A.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 12/8 \key d \minor
  d8 f a d'4 a8 f'4 e'8 d'4 a8 | bes4 a8 g f e f4. d | a8 cis' e' a'4 g'8 f' e' d' cis'4 a8 | \break
  d'4. a f4 e8 d4. | g8 bes d' g'4 d'8 e' f' g' a'4 f'8 | bes'4 a'8 g' f' e' f'4 d'8 a4. | \break
  bes8 a g a4 cis'8 e'4 g'8 bes'4 a'8 | g'8 f' e' f'4 d'8 cis'4 e'8 a4. | d'8 e' f' e'4 cis'8 d'4. d | \pageBreak
  \clef tenor
  a'8 bes' c'' d''4 a'8 bes'4 g'8 a'4 f'8 | g'8 a' bes' c''4 g'8 a'4 f'8 g'4 e'8 |
  f'8 g' a' bes'4 a'8 g' f' e' f'4. | \break
  \clef bass
  d'8 c' bes a4 c'8 f4 a8 c'4 f'8 | e'4 d'8 cis' d' e' a4. a, | d8 f a d'4 f'8 e' d' cis' d'4 a8 | \break
  bes4 g8 e4 g8 a4 cis'8 e'4 a'8 | f'8 e' d' cis'4 e'8 d'4 a8 f4 e8 | d'8 f' a' d''4 a'8 f'4 d'8 a4 f8 | \pageBreak
  g8 bes d' g'4 f'8 e'4 d'8 cis'4 a8 | d'4 e'8 f'4 g'8 a'4 f'8 d'4 a8 | bes4. g a a, | \break
  d8 e f g4 a8 bes4 a8 g4 f8 | e8 f g a4 bes8 c'4 bes8 a4 g8 | f8 g a bes4 c'8 d'4 e'8 f'4 d'8 | \break
  a'4. g' f'4 e'8 d'4 cis'8 | d'8 a f d4 f8 a4 cis'8 e'4 a8 | d'4. a d2. |
  \bar "|."
}
\layout { }
}
