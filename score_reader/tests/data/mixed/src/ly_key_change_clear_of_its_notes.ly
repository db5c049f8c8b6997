\version "2.24.0"
% Keys changed inside a line before notes on other lines and spaces than
% the new key's signs: no sign of them stands beside a note.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \key c \major \time 4/4
    c''4 d''4 e''4 f''4 |
    \key d \major a'4 cis''4 b'4 d''4 |
    cis''4 e''4 fis''4 g''4 |
    \key bes \major d''4 es''4 c''4 bes'4 |
    es''4 f''4 g''4 bes'4 \bar "|."
  }
  \layout { }
}
