\version "2.24.0"
% A slow two-page romance for English horn in 3/4 in F major, written as
% it sounds, C4 to D5; its first page closes on C5 held a whole bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key f \major
  c'4 f'4 a'4 | g'4. f'8 e'4 | f'4 a'4 c''4 | bes'2 a'4 | \break
  g'4 bes'4 d''4 | c''4. bes'8 a'4 | g'4 f'4 e'4 | f'2 r4 | \break
  a'4 g'4 f'4 | d'4 e'4 f'4 | g'4 e'4 c'4 | c''2. | \pageBreak
  bes'4 a'4 g'4 | a'4 f'4 d'4 | e'4 g'4 bes'4 | a'2 c'4 | \break
  f'4 a'4 d''4 | c''4 bes'4 a'4 | g'4. a'8 bes'4 | a'2. | \break
  d''4 c''4 bes'4 | a'4 g'4 f'4 | e'4 g'4 e'4 | f'2. |
  \bar "|."
}
\layout { }
\midi { }
}
