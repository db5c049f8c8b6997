\version "2.24.0"
% A two-page vocalise for synth voice in 15/8 in G dorian, in dotted
% figures: its first page closes on G4 held for three beats, and its
% second moves on (a tempo word, no metronome mark).
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 15/8 \key g \dorian
  g'4. a'4 bes'8 c''4. bes'4 a'8 g'4. | d''2. c''4 bes'8 a'4. g'4. | \break
  f'4 g'8 a'4 bes'8 c''4. d''4 c''8 bes'4. | a'2.~ a'4. f'4 g'8 a'4. | \break
  bes'4 c''8 d''4 e''8 f''4. e''4 d''8 c''4. | d''4 c''8 bes'4 a'8 g'2.~ g'4. | \pageBreak
  \tempo "Più mosso"
  d''4. f''4 e''8 d''4. c''4 bes'8 a'4. | g'4 a'8 bes'4 c''8 d''2. c''4. | \break
  bes'4 a'8 g'4 f'8 g'4. a'4 bes'8 c''4. | d''2. e''4 f''8 g''4 f''8 e''4. | \break
  f''4. e''4 d''8 c''4. bes'4 a'8 bes'4. | a'4 bes'8 a'4 f'8 g'2.~ g'4. |
  \bar "|."
}
\layout { }
}
