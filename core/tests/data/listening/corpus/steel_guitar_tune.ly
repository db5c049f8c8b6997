\version "2.24.0"
% A three-page steel-string guitar tune in 5/8 (two and three eighths) in
% A mixolydian, written an octave above sounding, picked in eighths: its
% repeat's first ending closes the first page and its second opens the
% second.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2,3 5/8 \key a \mixolydian
  a8 e' a' cis'' e'' | g'8 d' b g' d'' | fis'8 a d' fis' a' | e'4 a'4. | \break
  \repeat volta 2 {
    cis''8 b' a' g' e' | d'8 fis' a' d'' fis'' | e''8 d'' cis'' b' a' | g'4 e'4. | \break
    a8 cis' e' a' cis'' | d''8 cis'' b' a' g' | fis'8 g' a' b' cis'' | d''4 b'4. | \break
    g'8 b' d'' b' g' |
  }
  \alternative {
    { e'8 g' b' a' g' | fis'4 a4. | \pageBreak }
    { e'8 a' cis'' e'' a'' | g''4 a''4. | }
  }
  d''8 a' fis' a' d'' | cis''8 a' e' a' cis'' | \break
  b'8 g' d' g' b' | a'4 e'4. | g'8 a' b' cis'' d'' | e''8 fis'' g'' fis'' e'' | \break
  d''8 cis'' b' a' g' | fis'8 e' d' e' fis' | g'4 b'4. | a'8 g' fis' e' d' | \break
  cis'8 e' a' e' cis' | d'8 fis' a' fis' d' | e'8 g' b' d'' e'' | e''4 a'4. | \pageBreak
  a'8 cis'' e'' g'' e'' | d''8 fis'' a'' fis'' d'' | cis''8 e'' a'' e'' cis'' | b'4 g'4. | \break
  a8 e' g' a' b' | cis''8 d'' e'' d'' cis'' | b'8 a' g' fis' e' | fis'4 d'4. | \break
  g8 d' g' b' d'' | e''8 d'' b' g' d' | a8 e' a' cis'' e'' | a''4 e''4. | \break
  d''8 cis'' b' a' g' | e'8 a' cis'' b' a' | a4~ a4. |
  \bar "|."
}
\layout { }
}
