\version "2.24.0"
% A two-page lament for English horn in 3/4 in D minor, written at concert
% pitch, A3 to D5, slow; its first page closes on D4 held a whole bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key d \minor
  a4 d'4 e'4 | f'4. e'8 d'4 | g'4 f'4 e'4 | a'2 g'4 | \break
  f'4 e'8 d'8 e'4 | cis'2 a4 | d'4 f'4 a'4 | bes'4. a'8 g'4 | \break
  a'4 g'8 f'8 e'4 | f'4 d'4 c'4 | bes4 a4 cis'4 | d'2. | \pageBreak
  d''4 c''4 bes'4 | a'4. g'8 f'4 | g'4 e'4 f'4 | d'2 a4 | \break
  f'4 g'4 a'4 | c''4. bes'8 a'4 | bes'4 g'4 e'4 | a'2. | \break
  f'4 e'4 d'4 | g'4. f'8 e'4 | f'4 e'8 d'8 cis'4 | d'2. |
  \bar "|."
}
\layout { }
}
