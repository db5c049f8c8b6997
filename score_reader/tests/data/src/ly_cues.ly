\version "2.24.0"
% Headings, tempo texts, bar numbers at system starts and final bars.
\header { title = "Menuetto" tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
  \new Staff \relative c'' {
    \tempo "Allegro moderato"
    \time 3/4 c4 d e | f e d | c2. | \break
    e4 f g | a g f | e2. \bar "|."
  }
}
\markup \fontsize #5 "II."
\score {
  \new Staff \relative c'' {
    \tempo "Andante" 4 = 72
    \time 3/4 g4 a b | c2. | \break
    \repeat volta 2 { b4 a g | f2. }
  }
}
