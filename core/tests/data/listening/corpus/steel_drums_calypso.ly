\version "2.24.0"
% A two-page steel drum calypso in 8/4 in C mixolydian, in eighths with
% tied offbeats, G4 to C6.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 8/4 \key c \mixolydian
  c''8 e'' g''4 g''8 a'' g'' e'' f''8 a'' c'''4 bes''8 a'' g''4 | e''8 g'' bes''4 a''8 g'' f'' e'' d''4 f''8 e''~ e''2 | \break
  c''8 e'' g'' c''' bes''4 g''8 e'' f''4 a''8 f''~ f'' d'' c'' d'' | e''8 c'' g' c'' e''4 d''8 c'' bes'4 c''8 d''~ d''2 | \break
  g'8 bes' d'' f'' e''4 c''8 g' a'8 c'' f'' a'' g''4 e''8 c'' | d''8 e'' f'' g'' a'' bes'' a'' g'' c''4 c'''8 bes''~ bes'' g'' e''4 | \pageBreak
  a''8 g'' f'' e'' d''4 f''8 a'' g''8 f'' e'' d'' c''4 e''8 g'' | bes''8 a'' g'' f'' e'' d'' c'' bes' a'4 c''8 f''~ f''2 | \break
  e''8 g'' c''' g'' e''4 c''8 e'' f''8 a'' c''' a'' f''4 d''8 f'' | g''8 bes'' g'' e'' c''4 bes'8 c'' d''4 e''8 f''~ f''2 | \break
  c''8 e'' g''4 g''8 a'' g'' e'' f''8 a'' c'''4 bes''8 a'' g''4 | e''8 g'' bes'' a'' g'' e'' d'' e'' c''2 r2 |
  \bar "|."
}
\layout { }
}
