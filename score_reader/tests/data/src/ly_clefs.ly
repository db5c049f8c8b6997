\version "2.24.0"
\header { tagline = ##f }
\paper { #(set-paper-size "a5") }
% Clefs whose octave is a separate small 8 (set as text below the staff, or
% as a music-font digit), and the C clef on two lines; each bar's first note
% stands on its clef's line.
octaveDigit = \once \override Staff.ClefModifier.font-encoding = #'fetaText
{ \clef treble g'4 a' b' c'' | \clef "treble_8" g4 a b c' | \octaveDigit \clef "treble^8" g''4 a'' b'' c''' |
  \clef bass f,4 g, a, b, | \octaveDigit \clef "bass^8" f4 g a b | \octaveDigit \clef "treble_8" g4 a b c' |
  \clef alto c'4 d' e' f' | \clef tenor c'4 d' e' f' \bar "|." }
