\version "2.24.0"
% Form marks: a repeated section with dots on both sides of its barlines, a
% segno and a coda sign, and the words Fine, To Coda and D.C. al Fine.
\header { tagline = ##f }
\paper { indent = 0 }
\relative c'' {
  \time 4/4
  c4 d e f |
  \repeat volta 2 { g1 | a2 g | }
  \repeat volta 2 { f1 | e2 d | }
  \mark \markup { \musicglyph "scripts.segno" }
  c4 c c c | d1 ^\markup "Fine" \bar "||"
  e1 ^\markup "To Coda" |
  \mark \markup { \musicglyph "scripts.coda" }
  f1 | g1 ^\markup "D.C. al Fine" \bar "|."
}
