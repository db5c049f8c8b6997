\version "2.24.0"
% Signatures at the starts of lines moved up to the first note, their last
% sign as close to it as a note's own accidental stands, at that note's
% height: two flats before an E flat, three before an A flat, two sharps
% before a C sharp, and one flat before an E flat with its own flat.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
  \new Staff \with {
    \override KeySignature.space-alist.first-note = #'(fixed-space . 0.4)
    \override KeyCancellation.space-alist.first-note = #'(fixed-space . 0.4)
    \override KeySignature.extra-offset = #'(0.9 . 0)
    \override KeyCancellation.extra-offset = #'(0.9 . 0)
  } {
    \key bes \major \time 4/4
    bes'4 d''4 f''4 es''4 | c''4 es''4 g''4 bes'4 | \break
    es''4 d''4 c''4 es''4 | f''4 es''4 d''4 bes'4 | \break
    \key es \major
    as'4 c''4 es''4 as'4 | bes'4 as'4 g''4 es''4 | \break
    \key d \major
    cis''4 d''4 e''4 cis''4 | a'4 cis''4 fis''4 d''4 | \break
    \key f \major
    es''4 d''4 c''4 e''4 | f''4 e''4 d''4 bes'4 \bar "|."
  }
  \layout { }
}
