\version "2.24.0"
% A two-page rondeau for French horn in 4/4 in E-flat major, written as it
% sounds, B-flat 3 to E-flat 5, where a bar near its first page's end is
% followed by one that begins the same way.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key es \major
  bes4 es'8 f'8 g'4 bes'4 | as'4 g'8 f'8 es'2 | f'4 g'8 as'8 bes'4 c''4 | bes'2 r2 | \break
  g'4 bes'8 as'8 g'4 es'4 | f'4 as'8 g'8 f'4 d'4 | es'4 g'4 bes'4 g'4 | f'2 r2 | \break
  c''4 bes'8 as'8 g'4 f'4 | bes'4 g'8 es'8 bes'4 g'4 | bes'4 g'8 es'8 f'4 d'4 | es'1 | \pageBreak
  es''4 d''8 c''8 bes'4 as'4 | g'4 as'8 bes'8 c''2 | d''4 c''8 bes'8 as'4 f'4 | bes'2 r2 | \break
  bes4 es'8 f'8 g'4 bes'4 | c''4 bes'8 as'8 g'2 | as'4 f'4 d'4 f'4 | g'2 r2 | \break
  es''4 bes'4 g'4 es'4 | f'4 as'4 c''4 as'4 | g'4 bes'4 f'4 d'4 | es'1 |
  \bar "|."
}
\layout { }
}
