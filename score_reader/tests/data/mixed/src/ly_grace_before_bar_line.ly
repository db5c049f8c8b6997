\version "2.24.0"
% Graces opening a bar, set by LilyPond between the bar's own bar line and
% the double bar or repeat sign drawn at their moment.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new PianoStaff <<
    \new Staff {
      \numericTimeSignature \time 4/4
      c''4 d'' e'' f'' \bar "||" |
      g''2 e''2 |
      \set Score.repeatCommands = #'(start-repeat)
      d''4 c'' b' c'' |
      d''1 \bar ":|." |
      e''2 c''2 \bar "|."
    }
    \new Staff {
      \clef bass \numericTimeSignature \time 4/4
      c2 g,2 |
      \acciaccatura b,8 c2 e2 |
      f2 g2 |
      g,1 |
      \grace { a,16 b, } c1
    }
  >>
  \layout { }
}
