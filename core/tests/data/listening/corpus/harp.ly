\version "2.24.0"
% A two-page harp piece in 3/4 on one staff: arpeggios in eighths over
% two octaves, each phrase closing on a two-note chord.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key g \major
  g8 b d' g' b' d'' | c''4 a' fis' | g'8 d' b g d' g' | <b d'>2. | \break
  a8 c' e' a' c'' e'' | d''4 b' g' | fis'8 d' a fis a d' | <a fis'>2. | \break
  e8 g b e' g' b' | a'4 fis' d' | e'8 g' b' g' e' c' | d'2. | \pageBreak
  b8 d' g' b' d'' g'' | fis''4 d'' a' | g'8 e' c' e' g' c'' | <c' a'>2. | \break
  d'8 fis' a' d'' fis'' a'' | g''4 e'' c'' | b'8 g' d' b d' g' | a'2. | \break
  c'8 e' g' c'' e'' g'' | fis''4 d'' a' | g'8 d' b d' fis' a' | <b g'>2. |
  \bar "|."
}
\layout { }
}
