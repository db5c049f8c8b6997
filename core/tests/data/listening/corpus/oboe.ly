\version "2.24.0"
% An oboe piece in F that slows down on its second page (a tempo word, no
% metronome mark).
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \numericTimeSignature \time 4/4 \key f \major
  \tempo "Allegretto"
  f'4 g' a' c'' | bes'2 g'4 e' | f'4 a' c'' f'' | e''1 | \break
  d''4 c'' bes' a' | g'8 a' bes' c'' d''2 | c''4 a' f' a' | g'2 c'' | \break
  a'4 c'' f'' c'' | d''4 bes' g' e' | f'4 a' g' e' | f'1 | \pageBreak
  \tempo "Più lento"
  c''4 f'' a'' f'' | g''4 e'' c'' g' | a'4 c'' f'' a'' | g''1 | \break
  f''4 e'' d'' c'' | bes'8 c'' d'' e'' f''2 | e''4 d'' c'' bes' | a'2 c'' | \break
  d''4 bes' g' bes' | c''4 a' f' a' | g'4 bes' a' g' | f'1 |
  \bar "|."
}
\layout { }
}
