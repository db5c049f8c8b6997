\version "2.24.0"
% A two-page peal for tubular bells in 11/8 (three, three, three and two
% eighths) in D mixolydian, slow, in dotted quarters.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3,3,3,2 11/8 \key d \mixolydian
  d''4. a' fis' d'4 | e'4. fis' g' a'4 | \break
  b'4. a' g'8 fis' e' d'4 | c''4. b' a' g'4 | \break
  fis'4. a' d'' c''4 | b'4. g' e' fis'4 | \pageBreak
  g'4. b' d'' e''4 | f''4. e'' d''8 c'' b' a'4 | \break
  g'4. fis' e' d'4 | c'4. e' g' c''4 | \break
  a'4. fis' d' e'4 | d'4. fis' a' d''4 |
  \bar "|."
}
\layout { }
}
