\version "2.24.0"
% A two-page elegy for viola in 4/4 in C minor, alto clef, G3 to E-flat 5,
% slow; its first page closes on G3 held a whole bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef alto \time 4/4 \key c \minor
  c'4 es'4 g'4. f'8 | es'2 d'2 | c'4 d'8 es'8 f'4 g'4 | aes'2 g'2 | \break
  g'4 c''4 bes'4 aes'4 | g'4. f'8 es'4 d'4 | es'4 f'4 g'4 b4 | c'1 | \break
  aes4 c'4 f'4 aes'4 | g'2 es'2 | f'4 d'4 b4 d'4 | g1 | \pageBreak
  g'4 aes'4 bes'4 c''4 | des''2 c''2 | bes'4 aes'4 g'4 f'4 | es'2 g'2 | \break
  c''4. d''8 es''4 d''4 | c''4 b'4 c''2 | aes'4 g'4 f'4 es'4 | d'2. g4 | \break
  c'4 es'4 d'4 f'4 | es'4 g'4 c''2 | b'4 g'4 d'4 b4 | c'1 |
  \bar "|."
}
\layout { }
}
