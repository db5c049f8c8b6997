\version "2.24.0"
% A two-page dance for tinkle bell in 21/8 (seven beats of three
% eighths) in A major, A4 to E6.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3,3,3,3,3,3,3 21/8 \key a \major
  a'4 cis''8 e''4 a''8 gis''4 fis''8 e''4. cis''8 d''8 e''8 fis''4 a''8 e''4. | d''4 fis''8 a''4 d'''8 cis'''4 b''8 a''4. gis''8 a''8 b''8 e''4 gis''8 a''4. | \break
  cis'''4 b''8 a''4 gis''8 fis''4 e''8 d''4. e''8 fis''8 gis''8 a''4 b''8 cis'''4. | e'''4 cis'''8 a''4 e''8 fis''4 gis''8 a''4. b''8 gis''8 e''8 fis''4 dis''8 e''4. | \break
  a'4 b'8 cis''4 d''8 e''4 fis''8 gis''4. a''8 gis''8 fis''8 e''4 d''8 cis''4. | b'4 cis''8 d''4 fis''8 e''4 d''8 cis''4. b'8 cis''8 d''8 e''4 gis''8 a''4. | \pageBreak
  e''4 a''8 cis'''4 a''8 b''4 gis''8 e''4. fis''8 gis''8 a''8 b''4 cis'''8 d'''4. | cis'''4 a''8 e''4 cis''8 d''4 fis''8 a''4. gis''8 fis''8 e''8 d''4 b'8 cis''4. | \break
  fis''4 a''8 d'''4 cis'''8 b''4 a''8 gis''4. e''8 fis''8 gis''8 a''4 e''8 cis''4. | d''4 e''8 fis''4 d''8 b'4 cis''8 d''4. e''8 d''8 cis''8 b'4 e''8 cis''4. | \break
  a''4 gis''8 fis''4 e''8 d''4 cis''8 b'4. cis''8 d''8 e''8 fis''4 gis''8 a''4. | e'''4 cis'''8 a''4 e''8 fis''4 d''8 e''4. cis''8 b'8 a'8 b'4 e''8 a'4. |
  \bar "|."
}
\layout { }
}
