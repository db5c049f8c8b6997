\version "2.24.0"
% A two-page bandoneon tango in 8/16 (three, three and two sixteenths) in
% A phrygian, G3 to F5: its first page slows to its close (rit.) and its
% second goes on slower (a tempo word, no metronome mark).
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3,3,2 8/16 \key a \phrygian
  a'8. c''8. e''8 | d''16 c'' bes' a' g' f' e'8 | f'8. a'8. d''8 | c''16 bes' a' g' f' e' d'8 | \break
  e'8. g'8. bes'8 | a'16 g' f' e' f' g' a'8 | bes'8. d''8. f''8 | e''16 f'' e'' d'' c'' bes' a'8 | \break
  g'8. bes'8. d''8 | c''16 bes' a' g' a' bes' c''8 | f''8. e''8. d''8 | c''16^\markup { \italic "rit." } bes' a' bes'8. a'8 | \pageBreak
  \tempo "Meno mosso"
  a'8. c''8. e''8 | d''16 c'' bes' a' g' f' e'8 | f'8. a'8. d''8 | c''16 bes' a' g' f' e' d'8 | \break
  d'8. f'8. a'8 | g'16 f' e' d' e' f' g'8 | a'8. c''8. e''8 | f''16 e'' d'' c'' bes' a' g'8 | \break
  f'8. a'8. c''8 | bes'16 a' g' f' e' f' g'8 | a'8. bes'8. g'8 | a'4 r4 |
  \bar "|."
}
\layout { }
}
