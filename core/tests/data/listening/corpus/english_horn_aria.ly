\version "2.24.0"
% A slow two-page aria for English horn in 4/4 in D minor, written as it
% sounds, C-sharp 4 to F5; its first page closes on A4 held a whole bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key d \minor
  d'4 f'4 a'4 d''4 | c''4. bes'8 a'2 | g'4 bes'4 a'4 g'4 | f'2 e'2 | \break
  a'4 cis''4 d''4 e''4 | f''4 e''8 d''8 cis''2 | d''4 a'4 bes'4 g'4 | a'2 r2 | \break
  f'4 g'4 a'4 bes'4 | c''4 bes'4 a'4 g'4 | f'4 e'4 d'4 e'4 | a'1 | \pageBreak
  bes'4 a'4 g'4 f'4 | e'4 g'4 c''2 | a'4 f'4 bes'4 a'4 | g'2 c''2 | \break
  f''4 e''4 d''4 c''4 | bes'4. a'8 g'2 | a'4 d''4 cis''4 d''4 | e''2 a'2 | \break
  d''4 c''4 bes'4 a'4 | g'4 bes'4 e'4 g'4 | f'4 e'4 d'4 cis'4 | d'1 |
  \bar "|."
}
\layout { }
\midi { }
}
