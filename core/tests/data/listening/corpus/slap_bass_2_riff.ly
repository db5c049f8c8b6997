\version "2.24.0"
% A two-page riff for slap bass in 23/8 (seven beats of three eighths
% and one of two) in D minor, fast, bass clef, sounding an octave under
% its written notes (A1 to E3); its first page closes on D played three
% times.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 3,3,3,3,3,3,3,2 23/8 \key d \minor
  d4 d'8 a4 f8 d4 c8 d4 f8 g4 a8 c'4 a8 g4 f8 e8 c8 | d8 d8 f8 a4 d'8 c'4 a8 g4 e8 f4 g8 a4 c'8 bes4 g8 a4 | \break
  bes,4 bes8 f4 d8 bes,4 d8 f4 bes8 a4 f8 c4 c8 g4 e8 c4 | f4 f8 a4 c'8 f4 e8 d4 a,8 c4 e8 a4 cis'8 e'4 a8 a,4 | \break
  d4 d8 g4 bes8 d'4 bes8 g4 d8 a,4 cis8 e4 g8 a4 e8 cis8 e8 | d4 a8 f4 d8 a,4 c8 d4 f8 a4 c'8 a4 f8 e4 d8 d8 d8 | \pageBreak
  d'4 c'8 a4 f8 d4 f8 a4 d8 c4 e8 g4 c'8 e4 c8 g4 | f4 f8 a4 f8 c4 a,8 f4 a8 c'4 a8 bes4 g8 e4 cis8 a,4 | \break
  d4 d'8 c'4 bes8 a4 g8 f4 e8 d4 f8 a4 bes8 c'4 a8 f4 | bes,4 d8 f4 bes8 a4 g8 f4 d8 a,4 e8 a4 e8 cis4 e8 a,4 | \break
  d4 f8 a4 d'8 c'4 a8 bes4 g8 e4 g8 bes4 g8 a4 e8 cis4 | d4 a,8 d4 f8 a4 f8 g4 e8 a4 cis'8 d'4 a8 f4 e8 d4 |
  \bar "|."
}
\layout { }
}
