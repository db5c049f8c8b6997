\version "2.24.0"
% A two-page pastorale for flute in 6/8 in G major, A4 to D6, written as it
% sounds, whose first page closes on D5 played three times.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 6/8 \key g \major
  d''8 g''8 b''8 a''4 g''8 | fis''4 e''8 d''4. | e''8 fis''8 g''8 a''4 b''8 | a''4. d''4. | \break
  b'8 c''8 d''8 g''4 b'8 | c''4 e''8 a'4. | b'8 d''8 g''8 fis''8 e''8 fis''8 | g''4. d''4. | \break
  e''8 g''8 c'''8 b''4 a''8 | g''4 fis''8 e''4 d''8 | c''8 b'8 a'8 b'8 c''8 a'8 | d''4 d''8 d''4. | \pageBreak
  d''8 e''8 fis''8 g''4 a''8 | b''4 g''8 d''4. | c'''8 b''8 a''8 g''4 fis''8 | e''4. a''4. | \break
  g''8 fis''8 e''8 d''4 c''8 | b'4 d''8 g''4. | a''8 b''8 c'''8 d'''4 b''8 | a''4. fis''4. | \break
  g''8 b''8 d'''8 c'''4 a''8 | b''4 g''8 e''4 c''8 | d''8 g''8 b''8 a''8 fis''8 a''8 | g''2. |
  \bar "|."
}
\layout { }
}
