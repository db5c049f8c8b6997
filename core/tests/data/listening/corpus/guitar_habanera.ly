\version "2.24.0"
% A two-page habanera for nylon-string guitar in 2/4 in D minor, a bass and
% chords under a melody, written as it sounds, G2 to B-flat 4.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 2/4 \key d \minor
  d8. <f a>16 <f a d'>8 a'8 | a,8. <e g cis'>16 <e g cis'>8 e'8 | d8. <f a d'>16 f'8 e'16 d'16 | <a cis' e'>4 a,4 | \break
  d8. <f a d'>16 <f a d'>8 f'8 | g,8. <d g bes>16 <d g bes d'>8 g'8 | a,8. <e g cis'>16 e'8 g'16 f'16 | <d f a d'>4 r4 | \break
  bes,8. <d f bes>16 <d f bes d'>8 f'8 | a,8. <c f a>16 <c f a c'>8 e'8 | e8. <d gis b>16 <d gis b>8 d'8 | <a, e a cis'>2 | \pageBreak
  f8. <a c' f'>16 <a c' f'>8 a'8 | c8. <e g c'>16 <e g c'>8 g'8 | f8. <a c' f'>16 a'8 g'16 f'16 | <e g c' e'>4 c4 | \break
  d8. <f a d'>16 <f a d'>8 a'8 | g,8. <d g bes>16 <d g bes>8 bes'8 | a,8. <e g cis'>16 <e g cis'>8 g'8 | <d f a f'>4 e'4 | \break
  d8. <f a d'>16 f'8 e'16 d'16 | bes,8. <d g bes>16 d'8 bes16 g16 | a,8. <e g cis'>16 e'8 cis'8 | <d a d' f'>2 |
  \bar "|."
}
\layout { }
}
