\version "2.24.0"
% A grand staff with a brace and two cross-staff beams of eighths: each
% beam takes a' and c'' from the upper staff and c and e from the lower
% staff; the lower staff rests meanwhile.
\header { tagline = ##f }
\paper { indent = 0 }
\new PianoStaff <<
  \new Staff = "up" {
    \time 2/4
    a'8[ \change Staff = "down" c8 \change Staff = "up" c''8 \change Staff = "down" e8] |
    \change Staff = "up" a'8[ \change Staff = "down" c8 \change Staff = "up" c''8 \change Staff = "down" e8] |
  }
  \new Staff = "down" { \clef bass \time 2/4 s2 | s2 | }
>>
