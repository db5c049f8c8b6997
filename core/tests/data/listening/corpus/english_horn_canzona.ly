\version "2.24.0"
% A slow two-page canzona for English horn in 4/4 in F major, written as
% it sounds, G3 to D5; its first page closes on C5 held a whole bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key f \major
  f'4 g'8 a'8 c''4 a'4 | bes'4 a'4 g'2 | a'4 f'4 d'4 e'4 | f'1 | \break
  c'4 f'4 a'4. g'8 | f'4 e'4 d'2 | bes4 d'4 g'4 f'4 | e'1 | \break
  a'4 c''4 d''4. c''8 | bes'4 a'4 g'4 f'4 | e'4 g'4 bes'4 a'8 g'8 | c''1 | \pageBreak
  c''4 a'4 f'4 a'4 | bes'4 d''4 c''4 bes'4 | a'4 g'8 f'8 g'4 c'4 | f'1 | \break
  d'4 f'4 bes'4. a'8 | g'4 f'4 e'4 d'4 | c'4 e'4 g'4 bes'4 | a'1 | \break
  f'4 a'4 c''4 a'4 | g'4 bes'4 a'4 g'4 | f'4 d'4 g4 c'4 | f'1 |
  \bar "|."
}
\layout { }
}
