\version "2.24.0"
% A two-page intrada for trumpet in 4/4 in C major, written at concert
% pitch, G4 to A5, whose repeat runs from the last system of its first
% page over the turn into its second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key c \major
  c''4 g'8 g'8 c''4 e''4 | g''2 e''4 c''4 | d''4 g'8 g'8 d''4 f''4 | e''2 c''2 | \break
  e''4. f''8 g''4 e''4 | f''4 d''4 b'4 g'4 | c''4 e''8 d''8 c''4 b'4 | c''1 | \break
  \repeat volta 2 {
    g'4 c''8 d''8 e''4 g''4 | a''4 g''8 f''8 e''4 c''4 | d''4 e''8 f''8 g''4 b'4 | c''2 g'2 | \pageBreak
    a'4 c''8 d''8 e''4 a''4 | g''4 f''8 e''8 d''4 b'4 | c''4 e''4 d''4 g'4 | c''2. r4 | \break
  }
  e''4 g''8 e''8 c''4 e''4 | f''4 a''8 f''8 d''4 f''4 | e''4 g''4 f''4 d''4 | e''2 c''2 | \break
  g''4. f''8 e''4 c''4 | a''4. g''8 f''4 d''4 | c''4 e''8 d''8 c''4 b'4 | c''1 |
  \bar "|."
}
\layout { }
}
