\version "2.24.0"
% A two-page rondeau for trumpet in 6/8 in C major, written as it sounds,
% G4 to A5, whose repeat runs from the last system of its first page over
% the turn into its second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 6/8 \key c \major
  c''8 e''8 g''8 g''4 e''8 | f''8 e''8 d''8 e''4 c''8 | d''8 b'8 g'8 c''4 e''8 | d''4. r4. | \break
  e''8 g''8 e''8 c''4 g'8 | a'8 c''8 f''8 e''4 d''8 | c''8 d''8 e''8 f''4 d''8 | c''4. r4. | \break
  \repeat volta 2 {
    g'4 c''8 e''4 g''8 | f''4 d''8 b'4 g'8 | a'8 b'8 c''8 d''4 e''8 | d''4. g'4. | \pageBreak
    e''4 f''8 g''4 e''8 | c''4 a'8 f''4 d''8 | b'8 c''8 d''8 g'4 b'8 | c''4. r4. | \break
  }
  e''8 d''8 c''8 a'4 c''8 | d''8 c''8 b'8 g'4 b'8 | c''8 e''8 g''8 a''4 f''8 | g''4. e''4. | \break
  f''8 e''8 d''8 c''4 a'8 | g'4 e''8 d''4 b'8 | c''8 g'8 e''8 d''4 b'8 | c''4. r4. |
  \bar "|."
}
\layout { }
}
