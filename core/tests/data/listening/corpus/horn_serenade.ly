\version "2.24.0"
% A two-page serenade for French horn in 4/4 in F major, written as it
% sounds, A3 to F5, where a bar near its first page's end is followed by
% one that begins the same way.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key f \major
  f'4 a'8 c''8 f''4 c''4 | d''4 c''8 bes'8 a'2 | g'4 a'8 bes'8 c''4 e'4 | f'2 r2 | \break
  a'4 c''8 a'8 g'4 f'4 | e'4 g'8 c''8 bes'4 g'4 | a'4 f'4 d'4 e'4 | c'2 r2 | \break
  f'4 g'8 a'8 bes'4 d''4 | c''4 a'8 f'8 g'4 bes'4 | c''4 a'8 f'8 e'4 g'4 | f'1 | \pageBreak
  c''4 d''8 c''8 bes'4 a'4 | g'4 a'8 bes'8 c''2 | d''4 bes'8 g'8 e'4 g'4 | f'2 r2 | \break
  a4 c'8 f'8 a'4 f'4 | bes'4 g'8 e'8 c'2 | d'4 f'8 a'8 g'4 e'4 | f'2 c''2 | \break
  f''4 c''4 a'4 f'4 | bes'4 d''4 c''4 a'4 | g'4 bes'8 a'8 g'4 e'4 | f'1 |
  \bar "|."
}
\layout { }
}
