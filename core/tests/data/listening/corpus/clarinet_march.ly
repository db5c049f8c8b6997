\version "2.24.0"
% A three-page clarinet march in 2/2 in F major at concert pitch: its first
% strain is repeated with first and second endings, the first ending
% closing the first page; its second strain is repeated on the second page
% from that page's last bar; the trio on the third page moves to B flat.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \numericTimeSignature \time 2/2 \key f \major
  c'2 f'4 a' | c''2 a'4 f' | g'4 a' bes' g' | c''1 | \break
  \repeat volta 2 {
    f'4. g'8 a'4 f' | c''4 a' f' c' | d'4 f' bes' d'' | c''2 a' | \break
    g'4. a'8 bes'4 g' | e'4 g' c'' e'' |
  }
  \alternative {
    { a'4 bes' c'' e' | f'2 c' | \pageBreak }
    { a'4 g' f' e' | f'1 | }
  }
  \repeat volta 2 {
    bes'4 d''8 c'' bes'4 f' | g'4 bes' d'' bes' | \break
    c''4. bes'8 a'4 f' | bes'4 a' g' f' | e'4 g' c'' bes' | a'2 c'' | \break
    d''4 bes'8 c'' d''4 f'' | e''4 c'' a' g' | f'4 a' c'' e' | f'1 |
  }
  \pageBreak
  \key bes \major
  f'4 bes' d'' bes' | c''4 es'' d'' c'' | bes'4 a' g' f' | g'2 es'' | \break
  d''4. c''8 bes'4 d'' | c''4 bes' a' c'' | bes'4 g' es' g' | f'1 | \break
  g'4 bes' es'' d'' | c''4 a' f' a' | bes'4 f' d' f' | bes'1 |
  \bar "|."
}
\layout { }
}
