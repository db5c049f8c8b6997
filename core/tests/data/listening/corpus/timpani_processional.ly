\version "2.24.0"
% A two-page processional for timpani in 17/8 (three, three, three, three,
% three and two eighths) in F major, bass clef, on its drums' F2, A2,
% B-flat2, C3 and D3; its first page closes on C3 struck twice.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 3,3,3,3,3,2 17/8 \key f \major
  f,4. c4. f,4 f,8 c4 c8 f,4. c4 | f,8 f,8 f,8 c4. f,4 c8 f,4. bes,4 a,8 c4 | \break
  c4 c8 f,4. bes,4 bes,8 a,4. c4 c8 f,4 | c8 d8 c8 bes,4. c4 f,8 c4. c8 c8 c8 f,4 | \break
  d4 d8 a,4. d4 c8 bes,4. c4 c8 f,4 | c4. c8 c8 c8 f,4 c8 bes,4 a,8 c4. c4 | \pageBreak
  f,4. f,8 c8 f,8 a,4 bes,8 c4. f,4 c8 f,4 | bes,4. bes,8 a,8 bes,8 c4 d8 c4. bes,4 a,8 c4 | \break
  d4 c8 bes,4. a,4 a,8 bes,4. c4 c8 c4 | f,4 f,8 c4. f,8 a,8 c8 d4. c4 bes,8 a,4 | \break
  c4. bes,4 a,8 bes,4. c4 c8 c8 c8 c8 f,4 | c4 c8 f,4. c4 c8 c4. f,8 f,8 f,8 f,4 |
  \bar "|."
}
\layout { }
}
