\version "2.24.0"
% Capricho Árabe (Francisco Tárrega, 1892): a reduction of its
% introduction, theme and return for guitar, engraved for the library's
% sample scores.
#(set-global-staff-size 24)
\header {
  title = "Capricho Árabe"
  subtitle = "Serenata"
  composer = "Francisco Tárrega"
  tagline = ##f
}
\paper { ragged-last-bottom = ##t }

intro = \relative c' { d8 f a d f a | d2. | a,8 cis e a cis e | a2. | }
theme = \relative c'' {
  r8 a16( bes a8) g f e | d4.( e8 f g) | a4 bes8 a g f | e2. |
  r8 g16( a g8) f e d | cis4.( d8 e f) | g4 a8 g f e | d2. |
}
answer = \relative c'' {
  f4. e8 d c | bes4 a g | a8 bes c d e f | g2. |
  e4. d8 cis d | e4 f g | a4 g8 f e cis | d2. |
}
melody = {
  \clef "treble_8" \key d \minor \time 3/4
  \intro \intro \break \theme \break \theme
  \pageBreak
  \answer \break \answer \break \intro
  \pageBreak
  \theme \break \theme \break \answer
  \pageBreak
  \answer \break \intro \break \theme
  \relative c' { d2.\fermata } \bar "|."
}
bass = \relative c {
  \clef "treble_8" \key d \minor \time 3/4
  \repeat unfold 22 { d2. | a2. | }
  \repeat unfold 22 { d,2. | a'2. | }
  d,2.
}
\score {
  \new Staff << \new Voice { \voiceOne \melody } \new Voice { \voiceTwo \bass } >>
  \layout { }
}
