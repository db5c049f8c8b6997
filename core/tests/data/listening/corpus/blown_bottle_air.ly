\version "2.24.0"
% A two-page air for blown bottle in 15/16 (five beats of three
% sixteenths) in A dorian, E4 to A5, in long breaths of dotted quarters
% and dotted halves.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3,3,3,3,3 15/16 \key a \dorian
  a'4. c''8. e''4. | d''8 c''16 b'8. a'4. g'8. | e'2. g'8. | \break
  a'8. b'8 c''16 d''4. e''8. | g''4. e''8. d''8 c''16 d''8. | e''2. d''8. | \break
  c''4. b'8. a'8 g'16 a'8. | b'4. g'8. e'4. | a'2. g'8. | \pageBreak
  c''8. d''8 e''16 g''4. e''8. | a''4. g''8. e''8 d''16 e''8. | d''2. c''8. | \break
  b'8. c''8 d''16 e''4. a'8. | c''4. b'8. a'8 g'16 e'8. | g'2. a'8. | \break
  e''4. d''8. c''8 b'16 c''8. | b'4. g'8. a'4. | a'2.~ a'8. |
  \bar "|."
}
\layout { }
}
