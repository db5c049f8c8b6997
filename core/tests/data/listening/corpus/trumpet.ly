\version "2.24.0"
% A three-page trumpet march in 2/4 whose repeat runs from the last system
% of its first page over the turn into its second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/4 \key c \major
  c'4 e' | g'4 c'' | g'8 e' g' c'' | e''2 | \break
  d''4 b' | g'4 d' | f'8 a' d'' f'' | e''2 | \break
  \repeat volta 2 {
    g'8 g' c''4 | e''8 d'' c''4 | a'8 c'' f''4 | d''2 | \pageBreak
    g'8 b' d''4 | f''8 e'' d''4 | e''8 d'' c'' b' | c''2 | \break
  }
  a'4 c'' | f''4 e'' | d''8 c'' b' a' | g'2 | \break
  c''8 e'' g''4 | f''8 d'' b'4 | c''8 g' e' g' | c''2 | \pageBreak
  e''4 d'' | c''4 g' | a'8 b' c'' d'' | e''2 | \break
  f''4 e'' | d''4 c'' | b'8 d'' g' b' | c''2 | \break
  g'8 c'' e''4 | d''8 b' g'4 | c''8 e'' d'' b' | c''2 |
  \bar "|."
}
\layout { }
}
