\version "2.24.0"
% A two-page galop for trumpet in 2/4 in B-flat major, fast, F4 to G5; its
% first page closes on F4 played twice.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/4 \key bes \major
  f'8 bes'8 d''8 bes'8 | f'4 bes'4 | c''8 d''8 ees''8 c''8 | d''4 bes'4 | a'8 bes'8 c''8 a'8 | f'4 r4 | \break
  g'8 a'8 bes'8 g'8 | c''4 a'4 | f'8 g'8 a'8 f'8 | bes'4 d''4 | c''8 bes'8 a'8 g'8 | f'4 r4 | \break
  d''8 ees''8 f''8 d''8 | bes'4 f'4 | ees''8 d''8 c''8 bes'8 | a'4 c''4 | bes'8 a'8 g'8 a'8 | f'4 f'4 | \pageBreak
  d''8 f''8 d''8 bes'8 | f'4 bes'4 | ees''8 g''8 ees''8 c''8 | g'4 c''4 | f''8 ees''8 d''8 c''8 | bes'4 a'4 | \break
  g'8 bes'8 ees''8 g''8 | f''4 d''4 | c''8 ees''8 a'8 c''8 | bes'4 f'4 | g'8 a'8 bes'8 c''8 | d''4 r4 | \break
  f''8 d''8 bes'8 d''8 | ees''4 c''4 | d''8 bes'8 f'8 a'8 | bes'4 d''4 | c''8 ees''8 d''8 c''8 | bes'4 r4 |
  \bar "|."
}
\layout { }
}
