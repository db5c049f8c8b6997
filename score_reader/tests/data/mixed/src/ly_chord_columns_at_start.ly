\version "2.24.0"
% A line's first chord with accidentals in two columns, its far column's
% accidental on the letter a key signature would open with.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff { \clef treble \key c \major \time 3/4
    <bes' dis''>2 a'4 | b'4 c''4 d''4 | \break
    <fis' aes'>2 c''4 | f'4 a'4 c''4 \bar "|." }
  \layout { }
}
