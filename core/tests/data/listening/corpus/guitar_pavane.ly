\version "2.24.0"
% A two-page pavane for nylon-string guitar in 4/4 in D minor, a bass and
% chords under a melody, written as it sounds, G2 to D5.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 4/4 \key d \minor
  d4 <a d' f'>4 <a d' a'>4 <a d' f'>4 | a,4 <g cis' e'>4 <g cis' g'>4 <g cis' e'>4 | d4 <a d' f'>4 <a d' a'>4 d''4 | <a, e a cis'>1 | \break
  bes,4 <f bes d'>4 <f bes f'>4 <f bes d'>4 | f4 <a c' f'>4 <a c' a'>4 c''4 | g,4 <g bes d'>4 <g bes g'>4 bes'4 | <a, e a cis'>1 | \break
  d4 <f a d'>4 <f a f'>4 <f a a'>4 | c4 <e g c'>4 <e g e'>4 <e g g'>4 | f4 <a c' f'>4 <a c' a'>4 <a c' c''>4 | <f a c' f'>1 | \pageBreak
  bes,4 <d f bes>4 <d f d'>4 <d f f'>4 | a,4 <e a c'>4 <e a e'>4 <e a a'>4 | g,4 <d g bes>4 <d g d'>4 <d g g'>4 | <a, e a cis'>1 | \break
  d4 <a d' f'>4 <a d' a'>4 <a d' d''>4 | g,4 <g bes d'>4 <g bes g'>4 <g bes bes'>4 | a,4 <g cis' e'>4 <g cis' a'>4 <g cis' e'>4 | <d a d' f'>1 | \break
  bes,4 <f bes d'>4 <f bes f'>4 <f bes d'>4 | g,4 <d g bes>4 <d g d'>4 <d g e'>4 | a,4 <e a cis'>4 <e g cis'>4 <e a cis' e'>4 | <d a d' f'>1 |
  \bar "|."
}
\layout { }
}
