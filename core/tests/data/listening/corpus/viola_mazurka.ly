\version "2.24.0"
% A two-page mazurka for viola in 3/4 in G minor, in alto clef, C3 to C5,
% where a bar near its first page's end is followed by one that begins the
% same way.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef alto \time 3/4 \key g \minor
  g4 bes8 d'8 g'4 | fis'4 a'4 d'4 | es'8 d'8 c'4 bes4 | a2 d4 | \break
  g4 a8 bes8 c'4 | d'4 g'4 f'4 | es'4 c'8 a8 fis4 | g2. | \break
  a4 c'8 bes8 a4 | bes4 d'8 c'8 bes4 | bes4 d'8 c'8 a4 | g2. | \pageBreak
  d'4 g'8 fis'8 g'4 | a'4 bes'4 g'4 | f'8 es'8 d'4 c'4 | d'2. | \break
  es'4 g'8 f'8 es'4 | d'4 bes4 g4 | c4 es8 g8 c'4 | a2 fis4 | \break
  g4 bes8 d'8 g'4 | c''4 bes'4 a'4 | g'8 d'8 bes4 a4 | g2. |
  \bar "|."
}
\layout { }
}
