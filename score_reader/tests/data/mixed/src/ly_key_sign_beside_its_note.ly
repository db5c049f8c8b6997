\version "2.24.0"
% Keys changed inside a line right before a note on the line or space of
% the new key's last sign: that sign could be the note's own accidental.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \key c \major \time 4/4
    c''4 d''4 e''4 f''4 |
    \key d \major cis''4 a'4 b'4 d''4 |
    cis''4 e''4 fis''4 g''4 |
    \key bes \major es''4 d''4 c''4 bes'4 |
    es''4 f''4 g''4 bes'4 \bar "|."
  }
  \layout { }
}
