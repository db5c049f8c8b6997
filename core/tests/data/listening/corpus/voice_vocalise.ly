\version "2.24.0"
% A two-page vocalise for soprano on "aah" in 4/4 in F major, E4 to G5,
% where a bar near the end of its first page is followed by one that
% begins the same way.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key f \major
  f'4 a'4 c''2 | d''4 c''8 bes'8 a'2 | g'4 a'8 bes'8 c''4 a'4 | g'1 | \break
  a'4 c''4 f''2 | e''4 d''8 c''8 d''2 | c''4 bes'8 a'8 g'4 e'4 | f'1 | \break
  a'4 bes'4 c''2 | c''4 a'8 f'8 g'2 | c''4 a'8 f'8 bes'4 d''4 | c''1 | \pageBreak
  f''4 e''8 d''8 c''4 a'4 | bes'4 d''4 g''2 | f''4 e''8 d''8 e''4 c''4 | f''1 | \break
  d''4 c''8 bes'8 a'4 f'4 | g'4 bes'8 d''8 c''2 | a'4 c''8 f''8 e''4 d''4 | c''1 | \break
  a'4 bes'8 c''8 d''4 bes'4 | a'4 g'8 f'8 e'2 | f'4 a'8 c''8 g'4 e'4 | f'1 |
  \bar "|."
}
\layout { }
}
