\version "2.24.0"
% A duplet of high notes in the bass staff's upper voice, its short stems'
% beam and its number between the staves, nearer the treble staff, whose
% chord's stem comes down by it (a page of a mixed piece, its systems as
% LilyPond set them).
\header { tagline = ##f }
#(set-default-paper-size "a4")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
  \new PianoStaff <<
    \new Staff { {
      \autoBeamOn \clef treble \numericTimeSignature \time 9/8 \key g \major
  fis''2. e''8. e''16 fis''8 |
  <c'' e''>8 es''8 fis''8 <e'' g''>4. d''4 <c'' e''>8 |
  \key f \major << { f''2. g''4. } \\ { bes2. c'4 r8 } >> | \break
  g''2. d''4.~ |
  d''4 <c'' e'' g''>8 <a' c'' e''>4 <bes' d''>8 <f' a' c''>4. |
  <bes' d''>4. <a' c'' e''>4. f''8. r16 <c'' e'' g''>8~ | \break
  <c'' e'' g''>4. <d'' f'' a''>4 e''8 g''4 f''8 |
  e''4. e''4 <g' b' d''>8 e''8. f''16 <f' a' c''>8 |
  <c' e' g'>4 c''8 f''4. r8 c''8 bes'8 | \break
  << { c''4 bes'8 f'4 e'8 g'8 f'8 a'8 } \\ { bes1 r8 } >> |
  << { bes'4. e''4 e''8 g''4 g''8 } \\ { e'4 d'2 r4 e'8 } >> |
  << { f''8 d''8 e''8 f''8 f''4 g''4. } \\ { f'1 g'8 } >> | \break
  \acciaccatura a''8 g''4. <bes' dis'' f''>4. \grace f''16 \grace a''16 g''4. |
  \ottava #1 c''''8. g'''16 f'''8 bes'''4 c''''8 bes'''8 a'''4~ |
  a'''4. a'''8 g'''4 a'''8 a'''4 \ottava #0 \bar "|."
    } }
    \new Staff { {
      \autoBeamOn \clef bass \numericTimeSignature \time 9/8 \key g \major
  << { g1 fis8 } \\ { e,2. r4 r8 } >> |
  <des fis a>2 b4 fis4 d8~ |
  \key f \major d1 <f, a, c>8 |
  bes,4. <f, a, c>4. <gis, bes,>8 c8 f8 |
  << { d2. c4 bes,8 } \\ { f,2 c,2 d,8 } >> |
  << { d4 a,8 g,4. g,8 bes,8 d8 } \\ { e,1 a,8 } >> |
  d4. <e, g, bes,>4. r4. |
  <c, e, g,>8 a,8 <gis, bes,>8 a,4. <c, e, g,>8 \grace g,16 \grace bes,16 a,4~ |
  a,1 <c, e, gis,>8~ |
  <c, e, gis,>4 <f, a,>2. c8 |
  << { d2 e2 c8 } \\ { bes,2 f,4 d,4 e,8 } >> |
  <ais, c>8 bes,4 bes,4. c4. |
  << { bes,8 e8 a8 \tuplet 2/3 { c'8 a8 } bes4. } \\ { d,2 c,4 d,4 f,8 } >> |
  c'8 ges8 a8 <gis bes>4. a8 <bes, d f>4 |
  << { a2. c'4 g8 } \\ { d,2. e,4 d,8 } >> \bar "|."
    } }
  >>
  \layout { }
}
