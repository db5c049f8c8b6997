\version "2.24.0"
% A figure drawn over the middle system: a thin filled bar, most of the
% line's length, laid just over the bottom line, nearer the spacing of the
% lines than the line itself. No staff can be made of that system's rows:
% the reading tells the staff lost.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
  \new Staff { \time 4/4
    c''4 d'' e'' f'' | g'' f'' e'' d'' | \break
    e''4^\markup { \with-dimensions #'(0 . 0) #'(0 . 0) \translate #'(0 . -4.5) \filled-box #'(0 . 50) #'(0 . 0.2) #0 }
      d'' c'' b' | a' b' c'' d'' | \break
    e''4 d'' c'' b' | c''1 \bar "|."
  }
  \layout { }
}
