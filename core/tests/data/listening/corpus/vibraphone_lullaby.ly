\version "2.24.0"
% A two-page lullaby for vibraphone in 12/8 in G major, D4 to G5, rocking
% in quarters and eighths; its first page closes on D5 held a whole bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 12/8 \key g \major
  d''4. b'4 g'8 a'4. b'4 d''8 | c''4. a'4 fis'8 g'2. | b'4 d''8 g''4 fis''8 e''4. d''4. | \break
  c''4. e''4 c''8 b'4. d''4 b'8 | a'4 b'8 c''4 d''8 e''4. fis'4. | g'2. d'2. | \break
  e'4. g'4 b'8 e''4. d''4 b'8 | c''4 b'8 a'4 g'8 fis'4. a'4. | d''1. | \pageBreak
  g''4. fis''4 e''8 d''4. b'4 g'8 | e''4. c''4 a'8 d''4. b'4 g'8 | a'4 b'8 c''4 a'8 d''2. | \break
  b'4. d''4 g''8 fis''4. e''4 d''8 | c''4. e''4 g''8 b'4. d''4 g'8 | a'4. c''4 fis'8 g'2. | \break
  e''4. d''4 c''8 b'4. a'4 g'8 | c''4 b'8 a'4 g'8 d'4. fis'4. | g'1. |
  \bar "|."
}
\layout { }
}
