\version "2.24.0"
% A two-page organ hymn in 4/2 in F minor, in half notes, whose repeat
% runs from the last system of its first page over the turn into its
% second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/2 \key f \minor
  f'2 as' c'' f'' | es''2 des''4 c'' bes'2 c'' | as'2 g' f' e' | \break
  f'2 g' as' bes' | c''1 bes'2 as' | g'2 c'' e' g' | \break
  \repeat volta 2 {
    as'2 bes'4 c'' des''2 c'' | bes'2 as' g'1 | \pageBreak
    c''2 des'' es'' f'' | e''2 g'' c''1 | f''2 e''4 des'' c''1 | \break
  }
  as'2 bes' c'' des'' | es''1 des''2 c'' | bes'2 g' e' c' | \break
  f'2 as' g' bes' | as'2 g'4 f' e'2 g' | c''1 f'1 |
  \bar "|."
}
\layout { }
}
