\version "2.24.0"
% Notes on six ledger lines and more whose stems point away from the staff:
% the lower voice's far below a treble staff, the upper voice's far above it,
% unbeamed and beamed.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \clef treble \numericTimeSignature \time 4/4
    << { e''4 f'' g'' a'' } \\ { g,4 a, f, g, } >> |
    << { d''''4 e'''' c'''' d'''' } \\ { c'4 d' e' f' } >> |
    << { c''2 b'2 } \\ { g,8 f, a, g, f,8 g, a, f, } >> |
    << { d''''8 e'''' c'''' d'''' e''''8 d'''' c'''' e'''' } \\ { c'1 } >> \bar "|."
  }
  \layout { }
}
