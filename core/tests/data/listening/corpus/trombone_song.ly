\version "2.24.0"
% A two-page song for trombone in 4/4 in A-flat major, bass clef, A-flat2
% to F4, a singing line in quarters and halves.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef bass \time 4/4 \key as \major
  es4 as4 c'4. bes8 | as4 g4 f4 es4 | des'4 c'4 bes4 as4 | bes1 | \break
  c'4 des'4 es'4 c'4 | bes4 as4 g4 es4 | f4 g4 as4 bes4 | as1 | \break
  es'4. des'8 c'4 as4 | f'2 des'2 | c'4 bes4 as4 g4 | as2 es2 | \pageBreak
  as,4 c4 es4 as4 | g4 bes4 es'2 | des'4 c'4 bes4 g4 | as1 | \break
  c'4 bes4 as4 g4 | f4 as4 des'2 | c'4 as4 bes4 g4 | es1 | \break
  es4 f4 g4 as4 | bes4 c'4 des'2 | c'4 as4 bes4 es4 | as1 |
  \bar "|."
}
\layout { }
}
