\version "2.24.0"
% A fast clarinet study in sixteenths, written at sounding pitch.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/4 \key c \major
  \tempo "Allegro"
  c''16 d'' e'' f'' g'' e'' c'' e'' | d''16 f'' a'' f'' d''8 b' | c''16 e'' g'' e'' c'' g' e' g' | c''4 r | \break
  e''16 d'' c'' b' a' b' c'' d'' | e''16 f'' g'' a'' g''8 e'' | f''16 e'' d'' c'' b' c'' d'' b' | c''4 g' | \break
  a'16 c'' e'' c'' a' c'' e'' a'' | g''16 f'' e'' d'' c''8 e'' | d''16 c'' b' a' g' b' d'' g'' | c''4 r | \pageBreak
  g'16 c'' e'' g'' e'' c'' g' c'' | a'16 d'' f'' a'' f'' d'' a' d'' | b'16 d'' g'' b'' g'' d'' b' g' | c''4 e'' | \break
  f''16 e'' d'' c'' d'' e'' f'' g'' | e''16 d'' c'' b' c''8 a' | b'16 c'' d'' e'' f'' d'' b' g' | c''4 r | \break
  e''16 g'' c''' g'' e'' c'' g' e' | f'16 a' c'' f'' a''8 f'' | g''16 f'' e'' d'' c'' b' a' b' | c''4 r |
  \bar "|."
}
\layout { }
}
