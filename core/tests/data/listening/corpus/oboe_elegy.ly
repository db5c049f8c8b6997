\version "2.24.0"
% A slow two-page elegy for oboe in 4/4 in D minor, C-sharp 4 to B-flat 5,
% whose first page closes on A4 held a whole bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key d \minor
  d'4 f'8 a'8 d''4 cis''4 | d''4 e''8 f''8 e''2 | a'4 bes'8 c''8 d''4 c''8 bes'8 | a'1 | \break
  f''4 e''8 d''8 c''4 bes'4 | a'4 g'8 f'8 e'2 | f'4 a'8 d''8 g''4 f''8 e''8 | f''2 e''2 | \break
  d''4 c''8 bes'8 a'4 g'4 | f'4 g'8 a'8 bes'4 d''4 | cis''4 e''8 d''8 cis''4 b'8 cis''8 | a'1 | \pageBreak
  a'4 d''8 e''8 f''4 a''4 | g''4 f''8 e''8 d''2 | bes'4 d''8 g''8 f''4 e''4 | f''2 r2 | \break
  c''4 f''8 e''8 d''4 c''4 | bes'4 a'8 g'8 a'2 | d''4 f''8 a''8 bes''4 a''8 g''8 | a''2 cis''2 | \break
  d''4 a'8 f'8 e'4 g'4 | f'4 e'8 d'8 cis'2 | d'4 f'8 a'8 g'4 e'4 | d'1 |
  \bar "|."
}
\layout { }
}
