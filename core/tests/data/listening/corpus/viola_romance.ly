\version "2.24.0"
% A two-page romance for viola in 4/4 in C minor, alto clef, G3 to C5;
% its first page closes on C4 held a whole bar.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \clef alto \time 4/4 \key c \minor
  g4 c'4 ees'4 g'4 | f'4. ees'8 d'2 | ees'4 d'8 c'8 b4 c'4 | g2. r4 | \break
  aes4 c'4 f'4 aes'4 | g'4. f'8 ees'4 d'4 | c'4 ees'4 d'4 b4 | c'2 g2 | \break
  ees'4 g'4 c''4 bes'4 | aes'4 g'4 f'4 ees'4 | d'4 f'4 aes'4 b4 | c'1 | \pageBreak
  ees'4 f'8 g'8 aes'4 g'4 | f'4 ees'4 d'4 c'4 | bes4 d'4 f'4 aes'4 | g'2. r4 | \break
  c''4 bes'8 aes'8 g'4 f'4 | ees'4 d'4 c'4 ees'4 | aes'4 g'4 f'4 d'4 | ees'2 d'2 | \break
  c'4 ees'4 g'4 c''4 | aes'2 f'4 d'4 | ees'4 c'4 d'4 b4 | c'1 |
  \bar "|."
}
\layout { }
}
