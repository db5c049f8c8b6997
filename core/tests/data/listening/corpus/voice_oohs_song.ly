\version "2.24.0"
% A two-page song for a voice on "ooh" in 4/4 in E-flat major, D4 to G5, in
% halves and quarters, each phrase closing on a long note.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key es \major
  es'4 g'4 bes'2 | c''4 bes'4 as'4 g'4 | f'4 g'4 as'4 c''4 | bes'1 | \break
  bes'4 c''4 d''4 es''4 | f''2 es''4 d''4 | c''4 bes'4 as'4 f'4 | g'1 | \break
  g'4 as'4 bes'4 g'4 | c''2 bes'4 as'4 | g'4 f'4 es'4 g'4 | f'1 | \pageBreak
  bes'2 es''4 d''4 | c''2 f''2 | es''4 d''4 c''4 bes'4 | as'2 g'2 | \break
  as'4 c''4 es''4 g''4 | f''2 d''2 | es''4 c''4 bes'4 as'4 | g'1 | \break
  c''4 bes'4 as'4 g'4 | f'2 bes'2 | g'4 as'4 f'4 d'4 | es'1 |
  \bar "|."
}
\layout { }
}
