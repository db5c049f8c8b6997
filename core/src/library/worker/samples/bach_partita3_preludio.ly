\version "2.24.0"
% Partita No. 3 in E major, BWV 1006, for solo violin (Johann Sebastian
% Bach, 1720): passages of its Preludio, engraved for the library's sample
% scores.
#(set-global-staff-size 24)
\header {
  title = "Partita No. 3 in E Major, BWV 1006: Preludio"
  composer = "Johann Sebastian Bach"
  tagline = ##f
}
\paper { ragged-last-bottom = ##t }

opening = \relative c''' {
  r8 e16 dis e8 b gis b | e, gis fis e dis e | cis e b e a, e' |
  gis, e' fis, e' dis, e' | e,4 r r |
}
run = \relative c'' {
  e16 gis b gis e gis b gis e gis b gis | e fis gis a b cis dis e fis gis a b |
  cis b a gis fis e dis cis b a gis fis | e4 r r |
}
bariolage = \relative c'' {
  b16 e b e b e b e b e b e | a, e' a, e' a, e' a, e' a, e' a, e' |
  gis, e' gis, e' gis, e' gis, e' gis, e' gis, e' | fis, e' fis, e' dis, e' dis, e' b e b e |
}
part = { \opening \run \bariolage }
music = {
  \clef treble \key e \major \time 3/4
  \part \break \part
  \pageBreak
  \part \break \part
  \pageBreak
  \part \break \part
  \pageBreak
  \part \break \opening
  \relative c'' { e2.\fermata } \bar "|."
}
\score { \new Staff \music \layout { } }
