\version "2.24.0"
% A two-page nylon guitar study in 3/4, written an octave above sounding,
% with sixths and thirds in some bars.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3/4 \key e \minor
  e'4 g' b' | <g' e''>2 b'4 | a'4 c'' e'' | <fis' dis''>2. | \break
  e''4 d'' c'' | b'8 a' g'4 fis' | g'4 b' e'' | <c'' e''>2. | \break
  a'4 c'' e'' | d''4 b' g' | c''8 b' a'4 fis' | b'2. | \pageBreak
  g'4 b' d'' | <b' g''>2 fis''4 | e''4 c'' a' | <a' fis''>2. | \break
  g''4 fis'' e'' | d''8 c'' b'4 a' | b'4 g' fis' | e'2. | \break
  c''4 b' a' | b'4 g' e' | fis'8 g' a'4 dis' | e'2. |
  \bar "|."
}
\layout { }
}
