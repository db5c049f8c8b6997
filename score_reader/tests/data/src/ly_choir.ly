\version "2.24.0"
\header { title = "Evening Song" tagline = ##f }
\paper { #(set-paper-size "a5") }
sop = \relative c'' { \key f \major \time 3/4 a4 a bes | c2 a4 | g4 f e | f2. \bar "|." }
alt = \relative c' { \key f \major f4 f f | f2 f4 | e4 d c | c2. }
ten = \relative c' { \key f \major c4 c d | c2 c4 | bes4 a g | a2. }
bas = \relative c { \key f \major f4 f bes, | a2 f'4 | c4 c c | f,2. }
words = \lyricmode { Now the day is o -- ver, night is draw -- ing nigh. }
\score {
  \new ChoirStaff <<
    \new Staff << \new Voice = "s" { \voiceOne \sop } \new Voice { \voiceTwo \alt } >>
    \new Lyrics \lyricsto "s" \words
    \new Staff << \clef bass \new Voice { \voiceOne \ten } \new Voice { \voiceTwo \bas } >>
  >>
}
