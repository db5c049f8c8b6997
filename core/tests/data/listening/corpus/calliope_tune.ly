\version "2.24.0"
% A two-page fairground tune for calliope lead in 18/4 (six beats of three
% quarters) in C major, B3 to G5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3,3,3,3,3,3 18/4 \key c \major
  c'2 e'4 g'2. c''2 b'4 a'2 g'4 e'2. g'4 f'4 e'4 | d'2 f'4 a'2. g'2 f'4 e'2 d'4 b2 d'4 g'2. | \break
  e'2 g'4 c''2. e''2 d''4 c''2 b'4 a'2 c''4 e''2. | d''2 c''4 b'2 a'4 g'2. a'2 b'4 c''2 d''4 g'2. | \break
  c''2 e''4 g''2. f''2 e''4 d''2 c''4 a'2 b'4 c''2. | d''2 b'4 g'2 a'4 b'2 c''4 d''2. g'2 a'4 b'2. | \pageBreak
  c''2 g'4 e'2 g'4 c''2. d''2 c''4 b'2 a'4 g'2. | f'2 a'4 c''2. b'2 a'4 g'2 f'4 e'2 f'4 g'2. | \break
  a'2 c''4 f''2. e''2 d''4 c''2 a'4 g'2 f'4 e'2. | d'2 e'4 f'2 a'4 g'2. b'2 d''4 f''2 e''4 d''2. | \break
  c''2 e''4 g''2 e''4 c''2. a'2 c''4 f''2 d''4 b'2. | c''2 g'4 e'2 g'4 c''2 b'4 d''2 b'4 c''2.~ c''2. |
  \bar "|."
}
\layout { }
}
