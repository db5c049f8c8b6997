\version "2.24.0"
% A two-page gavotte for alto recorder in 4/4 in G major, F-sharp 4 to
% D6, whose repeat runs from the last system of its first page over the
% turn into its second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key g \major
  g'4 b'8 d''8 g''4 d''4 | e''8 d''8 c''8 b'8 a'2 | b'4 d''8 g''8 fis''4 e''4 | d''2 r2 | \break
  d''4 e''8 fis''8 g''4 a''4 | b''4 a''8 g''8 fis''2 | e''4 g''8 e''8 d''4 c''4 | b'1 | \break
  \repeat volta 2 {
    g''4 fis''8 e''8 d''4 b'4 | c''4 e''8 c''8 a'2 | d''4 b'8 g'8 a'4 fis''4 | g''2 d''2 | \pageBreak
    b''4 a''8 g''8 a''4 d''4 | e''4 fis''8 g''8 a''2 | g''4 e''8 c''8 d''4 a'4 | g'2 r2 | \break
  }
  d''4 g''8 b''8 d'''4 b''4 | c'''4 a''8 fis''8 d''2 | e''4 c''8 a'8 d''4 fis''4 | g''2 b''2 | \break
  a''4 g''8 fis''8 e''4 d''4 | c''4 e''8 g''8 b''4 a''4 | g''4 d''8 b'8 a'4 fis'4 | g'1 |
  \bar "|."
}
\layout { }
}
