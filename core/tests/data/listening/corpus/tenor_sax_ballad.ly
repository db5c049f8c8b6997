\version "2.24.0"
% A two-page tenor saxophone ballad in 12/8 in D-flat major at concert
% pitch, bass clef, A-flat2 to F4, whose repeat runs from the last system
% of its first page over the turn into its second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 12/8 \key des \major
  des4 f8 as4 des'8 c'4. bes4 as8 | ges4 bes8 des'4 f'8 es'2. | des'8 c' bes as4 ges8 f4. es4. | \break
  f4 as8 des'4 c'8 bes4. as4 f8 | ges4. bes4 des'8 es'4. c'4. | des'2. as4. f4. | \break
  \repeat volta 2 {
    as4 bes8 c'4 des'8 es'4. f'4 es'8 | des'4 c'8 bes4 as8 ges4. f4. | es4 f8 ges4 as8 bes4. c'4 bes8 | \pageBreak
    as4. f4 as8 des'2. | c'4 des'8 es'4 c'8 as4. bes4 c'8 | des'4. as4. f4. des4. | \break
  }
  ges4 as8 bes4 ges8 des'4. bes4. | as4 f8 des4 f8 as4. c'4. | bes4 c'8 des'4 bes8 ges4. es4. | \break
  f4 ges8 as4 bes8 c'4. as4. | bes4 as8 ges4 f8 es4. as,4. | des2. des'2. |
  \bar "|."
}
\layout { }
}
