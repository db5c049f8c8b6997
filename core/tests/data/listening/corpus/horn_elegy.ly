\version "2.24.0"
% A two-page elegy for French horn in 4/4 in C minor, written as it sounds,
% G3 to G5, slow, whose first page closes on G4 held a whole bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key c \minor
  g4 c'4 es'4 g'4 | f'2 es'4 d'4 | es'4 g'4 c''4 bes'4 | as'2 g'2 | \break
  g'4 as'4 bes'4 c''4 | d''2 c''4 bes'4 | as'4 f'4 d'4 f'4 | es'2. r4 | \break
  c''4 bes'4 as'4 g'4 | f'4 as'4 c''4 es''4 | d''4 c''4 b'4 d''4 | g'1 | \pageBreak
  c''2 es''4 d''4 | c''4 bes'4 as'2 | g'4 as'8 bes'8 c''4 g'4 | as'2. r4 | \break
  f'4 as'4 c''4 f''4 | es''2 d''4 c''4 | b'4 d''4 g''4 f''4 | es''2 d''2 | \break
  c''4 g'4 es'4 c'4 | as'2 g'4 f'4 | es'4 d'4 g'4 b4 | c'1 |
  \bar "|."
}
\layout { }
}
