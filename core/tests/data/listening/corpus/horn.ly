\version "2.24.0"
% A three-page horn call in 4/4 at concert pitch, a bass-clef middle page.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \numericTimeSignature \time 4/4 \key f \major
  c'4 f' a' c'' | bes'2 g'4 e' | f'4. g'8 a'4 f' | c'1 | \break
  d'4 f' bes' d'' | c''2 a'4 f' | g'4 e' c' e' | f'1 | \break
  a'4 c'' f'' c'' | d''4 bes' g' e' | f'8 g' a' bes' c''4 a' | g'1 | \pageBreak
  \clef bass
  f4 a c' f' | e'2 c'4 a | bes4 g e c | f1 | \break
  a4 c' f' e' | d'2 bes4 g | a4 f c f | c1 | \break
  f4 g a bes | c'2 a | bes4 c' d' e' | f'1 | \pageBreak
  \clef treble
  c''4 a' f' a' | bes'4 g' e' g' | a'4 f' c' f' | d'1 | \break
  e'4 g' c'' e'' | f''2 d''4 bes' | a'4 c'' g' e' | f'1 |
  \bar "|."
}
\layout { }
}
