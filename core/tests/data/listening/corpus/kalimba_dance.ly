\version "2.24.0"
% A three-page kalimba dance in 13/8 (three, three, two, three and two
% eighths) in F lydian, quick, in eighths, C4 to C6; its second page
% closes on E5 played twice.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3,3,2,3,2 13/8 \key f \lydian
  f'8 a' c'' e'' c'' a' g'4 c''8 e'' g'' e''4 | d''8 b' g' a' c'' f'' e''4 d''8 c'' b' c''4 | \break
  a'8 c'' f'' a'' g'' f'' e''4 g''8 e'' c'' d''4 | b'8 d'' g'' f'' d'' b' c''4 a'8 g' f' g'4 | \break
  c'8 e' g' c'' b' a' b'4 d''8 f'' a'' g''4 | f''8 e'' d'' c'' d'' e'' f''4 a''8 c''' a'' g''4 | \break
  e''8 g'' b'' a'' g'' f'' e''4 d''8 b' g' a'4 | f'8 a' c'' b' a' g' f'4 e'8 d' c' f'4 | \pageBreak
  a'8 c'' e'' d'' c'' b' c''4 e''8 g'' e'' d''4 | b'8 g' e' f' a' c'' b'4 g'8 b' d'' c''4 | \break
  c'''8 b'' a'' g'' f'' e'' d''4 b'8 d'' f'' e''4 | g''8 e'' c'' a' c'' e'' f''4 d''8 b' g' c''4 | \break
  f'8 g' a' b' c'' d'' e''4 f''8 g'' a'' b''4 | a''8 g'' f'' e'' d'' c'' b'4 a'8 g' f' e'4 | \break
  d'8 f' a' d'' c'' b' a'4 f'8 a' c'' b'4 | g'8 b' d'' c'' b' a' g'4 c''8 d'' e'' e''4 | \pageBreak
  a'8 c'' e'' g'' e'' c'' d''4 f''8 a'' f'' e''4 | c''8 e'' a'' g'' f'' e'' d''4 b'8 g' b' c''4 | \break
  f'8 a' c'' f'' e'' d'' c''4 a'8 c'' e'' d''4 | b'8 d'' g'' b'' a'' g'' f''4 d''8 f'' a'' g''4 | \break
  e''8 c'' a' f' a' c'' b'4 g'8 b' d'' e''4 | c'''8 a'' f'' e'' d'' c'' b'4 d''8 b' g' a'4 | \break
  f'8 a' c'' e'' d'' c'' b'4 g'8 a' b' c''4 | f'8 a' c'' f'' c'' a' f'4 c'8 f' a' f'4 |
  \bar "|."
}
\layout { }
}
