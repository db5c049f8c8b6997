\version "2.24.0"
% A three-page violin melody in G, four bars a system, three systems a page.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff \with { instrumentName = "" } {
  \numericTimeSignature \time 4/4 \key g \major
  g'4 a' b' c'' | d''2 b'4 g' | a'4 c'' e'' d'' | b'1 | \break
  e''4 d'' c'' b' | a'8 b' c'' d'' e''2 | fis''4 e'' d'' c'' | b'2 d'' | \break
  g''4 fis'' e'' d'' | c''4 e'' g'' e'' | d''4 b' a' fis' | g'1 | \pageBreak
  b'4 d'' g'' d'' | c''4 e'' a'' e'' | d''4 fis'' a'' fis'' | g''1 | \break
  a''4 g'' fis'' e'' | d''8 e'' fis'' g'' a''2 | b''4 a'' g'' fis'' | e''2 c'' | \break
  d''4 e'' fis'' g'' | a''4 fis'' d'' b' | c''4 a' fis' d' | g'1 | \pageBreak
  d''4 g'' b'' g'' | a''4 fis'' d'' a' | b'4 d'' g'' b'' | a''1 | \break
  g''4 fis'' e'' d'' | c''8 d'' e'' fis'' g''2 | e''4 d'' c'' b' | a'2 c'' | \break
  b'4 d'' g'' d'' | e''4 c'' a' fis' | g'4 b' d'' b' | g'1 |
  \bar "|."
}
\layout { }
}
