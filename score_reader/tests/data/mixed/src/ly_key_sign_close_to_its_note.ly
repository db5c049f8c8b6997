\version "2.24.0"
% Keys changed inside a line right before a note on the line or space of
% the new key's last sign, the signature moved up to the note as close as a
% note's own accidental stands: that sign could be the note's own. A change to one
% sharp, before its own note, could be that note's sharp alone.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff \with {
    \override KeySignature.space-alist.first-note = #'(fixed-space . 0.4)
    \override KeyCancellation.space-alist.first-note = #'(fixed-space . 0.4)
    \override KeySignature.extra-offset = #'(0.9 . 0)
    \override KeyCancellation.extra-offset = #'(0.9 . 0)
  } {
    \key c \major \time 4/4
    c''4 d''4 e''4 f''4 |
    \key d \major cis''4 a'4 b'4 d''4 |
    cis''4 e''4 fis''4 g''4 |
    \key bes \major es''4 d''4 c''4 bes'4 |
    f''4 es''4 g''4 bes'4 |
    \key c \major c''4 d''4 e''4 f''4 |
    \key g \major fis''4 e''4 d''4 c''4 |
    fis''4 e''4 d''4 c''4 \bar "|."
  }
  \layout { }
}
