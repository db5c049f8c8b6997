\version "2.24.0"
% A slow two-page elegy for English horn in 3/4 in D minor, written as it
% sounds, A3 to D5; its first page closes on A4 held a whole bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key d \minor
  d'4 f'4 a'4 | bes'2 a'4 | g'4 f'4 e'4 | f'2. | \break
  a'4 c''4 d''4 | c''4. bes'8 a'4 | g'4 bes'4 e'4 | f'2 r4 | \break
  d'4 e'4 f'4 | g'4. f'8 e'4 | cis'4 e'4 g'4 | a'2. | \pageBreak
  a'4 d''4 c''4 | bes'4 a'4 g'4 | f'4. e'8 d'4 | e'2 a4 | \break
  d'4 f'4 a'4 | d''2 c''4 | bes'4 g'4 e'4 | a'2. | \break
  f'4 e'4 d'4 | bes4 g'4 f'4 | e'4 cis'4 e'4 | d'2. |
  \bar "|."
}
\layout { }
}
