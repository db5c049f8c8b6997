\version "2.24.0"
% A grand staff opening in 3/4 with a run of eighths beamed across the whole
% first bar: f'' c'' a' on the upper staff, f c a, on the lower beside the
% left hand's f,2.; the second bar a dotted half on each staff.
\header { tagline = ##f }
\paper { indent = 0 }
\new PianoStaff <<
  \new Staff = "up" {
    \time 3/4
    f''8[ c''8 a'8 \change Staff = "down" f8 c8 a,8] |
    \change Staff = "up" f''2. |
  }
  \new Staff = "down" { \clef bass \time 3/4 f,2. | f,2. | }
>>
