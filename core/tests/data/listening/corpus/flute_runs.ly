\version "2.24.0"
% A three-page flute study in 4/4 in C major: runs in sixteenths up and
% down the staff, each bar closing on a longer note.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \numericTimeSignature \time 4/4 \key c \major
  c''16 d'' e'' f'' g'' a'' b'' c''' g''4 e'' | d''16 e'' f'' g'' a'' g'' f'' e'' d''2 | \break
  e''16 f'' g'' a'' b'' c''' d''' c''' b''4 g'' | a''16 g'' f'' e'' d'' c'' b' a' g'2 | \break
  f'16 g' a' b' c'' d'' e'' f'' e''4 c'' | d''16 c'' b' a' g' a' b' c'' d''2 | \break
  g'16 a' b' c'' d'' e'' f'' g'' a''4 f'' | e''16 d'' c'' b' a' b' c'' d'' c''2 | \pageBreak
  a'16 c'' e'' a'' g'' e'' c'' a' b'4 d'' | c''16 e'' g'' c''' b'' g'' e'' c'' d''2 | \break
  f''16 e'' d'' c'' b' c'' d'' e'' f''4 a'' | g''16 f'' e'' d'' c'' d'' e'' f'' g''2 | \break
  a''16 g'' f'' e'' d'' e'' f'' g'' a''4 c''' | b''16 a'' g'' f'' e'' f'' g'' a'' b''2 | \break
  c'''16 b'' a'' g'' f'' e'' d'' c'' b'4 g' | a'16 b' c'' d'' e'' f'' g'' a'' g''2 | \pageBreak
  e''16 d'' c'' b' a' b' c'' d'' e''4 g'' | f''16 e'' d'' c'' b' c'' d'' e'' f''2 | \break
  d''16 e'' f'' g'' a'' b'' c''' b'' a''4 f'' | g''16 f'' e'' d'' c'' b' a' g' f'2 | \break
  e'16 g' c'' e'' g'' e'' c'' g' f'4 a' | g'16 b' d'' f'' e'' d'' c'' b' c''2 |
  \bar "|."
}
\layout { }
}
