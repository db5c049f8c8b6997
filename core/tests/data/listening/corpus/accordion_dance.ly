\version "2.24.0"
% A two-page accordion dance in 7/8 (two, two and three eighths) in
% A minor, the right hand alone: running eighths, its first system
% repeated, its first page closing on A4 struck four times.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2,2,3 7/8 \key a \minor
  \repeat volta 2 {
    a'8 c'' e'' d'' c''4 b'8 | a'8 b' c'' d'' e''4. | f''8 e'' d'' c'' b'4 a'8 | gis'4 b'8 e'' e''4. |
  }
  \break
  c''8 d'' e'' f'' g''4 f''8 | e''8 d'' c'' b' a'4. | d''4 f''8 a'' g''4 f''8 | e''4 c''8 a' b'4. | \break
  a'8 c'' e'' a'' g''4 e''8 | f''8 e'' d'' f'' e''4. | d''8 c'' b' a' gis'4 b'8 | a'4 a'8 a' a'4. | \pageBreak
  e''8 f'' e'' d'' c''4 d''8 | e''8 a'' g'' f'' e''4. | d''8 e'' d'' c'' b'4 c''8 | d''8 g'' f'' e'' d''4. | \break
  c''8 b' a' b' c''4 d''8 | e''8 d'' c'' d'' e''4 f''8 | g''4 f''8 e'' d''4 c''8 | b'4 gis'8 a' b'4. | \break
  a'8 c'' e'' d'' c''4 b'8 | a'8 b' c'' d'' e''4. | f''8 e'' d'' b' gis'4 b'8 | a'4 e'8 a' a'4. |
  \bar "|."
}
\layout { }
}
