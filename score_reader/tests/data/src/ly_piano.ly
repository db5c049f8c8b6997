\version "2.24.0"
\header { title = "Little Piano Piece" tagline = ##f }
\paper { #(set-paper-size "a5") }
\score {
  \new PianoStaff <<
    \new ChordNames \chordmode { c2 g:7 a:m f c1 }
    \new Staff \relative c'' { \clef treble \key g \major \time 4/4
      g4\p\< a8 b c4 d\! | e2\f d4 r | c8( b a g) fis4-. g | g1\fermata \bar "|." }
    \new Staff \relative c { \clef bass \key g \major
      <g b d>2 <d' fis a> | <c e g>2 r4 d, | e4 fis g8 a b c | <g d' g>1 }
  >>
}
