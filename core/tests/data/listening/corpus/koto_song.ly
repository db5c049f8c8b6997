\version "2.24.0"
% A two-page koto song in 6/16 in E phrygian, in sixteenths and dotted
% eighths, its first page closing on B4 plucked three times.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 6/16 \key e \phrygian
  e'16 f' a' b'8. | c''8 b'16 a'8. | b'16 b' c'' e''8. | f''8. e''8. | \break
  e''16 c'' b' a' f' e' | f'8 a'16 b'8. | c''16 c'' b' a'8 f'16 | e'4. | \break
  a'16 b' c'' e''8 f''16 | e''8. c''16 b' a' | b'16 c'' e'' f''8. | a''8. f''16 e'' c'' | \break
  e''16 e'' f'' e''8 c''16 | b'8. a'8. | f'16 a' b' c'' b' a' | b'8 b'16 b'8. | \pageBreak
  e''16 f'' e'' c'' b'8 | a'8. b'8. | c''16 e'' f'' a''8. | b''8. a''8. | \break
  f''16 e'' c'' b' a' f' | e'8. f'8. | a'16 b' c'' b' a' f' | e'4. | \break
  e''8 e''16 f''8. | e''16 c'' b' c''8. | a'16 b' c'' e'' f'' a'' | b''4. | \break
  a''16 f'' e'' c'' b' a' | f'8 e'16 f'8. | a'16 b' c'' b'8 a'16 | e'4. |
  \bar "|."
}
\layout { }
}
