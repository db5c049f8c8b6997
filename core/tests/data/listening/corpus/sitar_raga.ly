\version "2.24.0"
% A two-page sitar gat in 10/4 (two, three, two and three beats) in C
% lydian, in quarters and eighths, B3 to G5; its first page closes on E5
% plucked three times.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2,3,2,3 10/4 \key c \lydian
  c'4 e'8 fis' g'4 a'8 g' fis'4 e'4 d'8 e' c'2 b4 | e'8 g' b' c'' d''4 c''8 b' a'4 b'8 a' g' fis' g'2. | \break
  g'4 a'8 b' c''4 d''8 e'' fis''4 e''8 d'' c'' b' a'4 g'8 fis' e'4 | fis'8 a' c'' e'' d''2 b'4 c''8 b' a' g' fis'4 e'2 | \break
  b4 e'8 g' b'4 c''8 d'' e''4 fis''8 e'' d'' c'' b'4 a'8 b' g'4 | d''8 e'' fis'' e'' d''4 c''8 b' a'4 e''4 e'' e''2. | \pageBreak
  e''8 fis'' g'' fis'' e''4 d''8 c'' b'4 a'8 b' c'' a' g'2 e'4 | fis'4 g'8 a' b'4 a'8 g' fis'4 e'8 fis' g' e' d'2 c'4 | \break
  c'8 d' e' fis' g'4 b'8 d'' c''4 b'8 a' g' fis' e'4 fis'8 g' a'4 | b'4 d''8 c'' b'4 a'8 fis' g'4 e'4 fis'8 g' e'2. | \break
  g'8 b' d'' e'' fis''4 e''8 d'' c''4 b'8 c'' d'' b' a'4 g'8 fis' e'4 | fis'8 a' b' a' g'4 fis'8 e' d'4 e'4 fis'8 d' c'2. |
  \bar "|."
}
\layout { }
}
