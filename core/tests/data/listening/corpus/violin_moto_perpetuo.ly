\version "2.24.0"
% A two-page perpetual motion for violin in 2/4 in A minor, in running
% sixteenths, D4 to C6.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/4 \key a \minor
  a'16 c'' e'' a'' e'' c'' a' e' | f'16 a' d'' f'' d'' a' f' d' | e'16 gis' b' e'' d'' b' gis' e' | a'8 c''8 e''4 | \break
  d''16 f'' a'' f'' d'' a' f' a' | c''16 e'' a'' e'' c'' a' e' a' | b'16 d'' f'' d'' b' gis' e' gis' | a'8 a''8 e''4 | \break
  c''16 b' a' b' c'' d'' e'' f'' | g''16 f'' e'' d'' c'' b' a' g' | f'16 a' d'' f'' e'' c'' b' gis' | a'4 r4 | \pageBreak
  e''16 g'' c''' g'' e'' c'' g' c'' | d''16 f'' b'' f'' d'' b' g' b' | c''16 e'' g'' e'' c'' g' e' g' | c''8 g'8 c''4 | \break
  e''16 d'' c'' b' a' b' c'' d'' | e''16 f'' e'' d'' c'' d'' c'' b' | a'16 c'' e'' a'' gis'' e'' b' gis' | a'8 c''8 e''4 | \break
  f''16 e'' d'' c'' b' a' gis' a' | d''16 c'' b' a' gis' a' b' gis' | a'16 e' a' c'' e'' a'' e'' c'' | a''4 r4 |
  \bar "|."
}
\layout { }
}
