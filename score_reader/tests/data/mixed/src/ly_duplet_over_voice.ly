\version "2.24.0"
% Duplets in 12/8 over the lower voice, whose note stands under the middle
% of the duplet's beam, right under its number.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \clef treble \time 12/8
    << { a''4. e''8. c''16 b'8 c''8. r16 b'8 \tuplet 2/3 { d''8 g''8 } } \\
       { d'2 e'4 r2 c'4 } >> |
    << { \tuplet 2/3 { c''8 e'' } g''4. \tuplet 2/3 { f''8 d'' } c''4. } \\
       { e'4. f'8 g' a' b'4. c''4. } >> \bar "|."
  }
  \layout { }
}
