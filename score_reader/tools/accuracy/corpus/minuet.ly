\version "2.24.0"
% Accuracy piece "minuet", written by make_corpus.py.
\header { tagline = ##f }
#(set-default-paper-size "a4")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new PianoStaff <<
\new Staff {
  \autoBeamOn
  \clef treble
  \numericTimeSignature \time 3/4
  \key c \major
  \set Score.repeatCommands = #'(start-repeat) b'4 <c' e' g'>4 f'16 f'16 g'16 g'16 |
  <c' e' g'>2 a'8. f'16 |
  b'2 a'4 |
  <d' f' a'>2 <e' g' b'>4 | \break
  \set Score.repeatCommands = #'(end-repeat start-repeat) c''16 f''16 f''8 e''8 r8 b'16 a'16 b'8 |
  <c' e' g'>2. |
  \set Score.repeatCommands = #'((volta "1.")) c''4 eis''4 d''16 g''16 a''16 r16 |
  \set Score.repeatCommands = #'((volta #f) end-repeat (volta "2.")) f''4 a''16 f''16 d''8 b'8. ais'16 | \break
  \set Score.repeatCommands = #'((volta #f)) <e' g' b'>2. |
  <e' g' b'>2 d''8 f''8 |
  e''8. f''16 d''2 |
  b'4 b'4 <d' f' a'>4 | \break
  g'4 r16 f'16 f'16 fis'16 b'8 d''8 |
  b'4 a'4 g'4 |
  b'8. c''16 c''4 <a' c'' e''>4 |
  f''4 <a' c'' e''>4 <e' g' b'>4 |
  \bar "|."
}
\new Staff {
  \autoBeamOn
  \clef bass
  \numericTimeSignature \time 3/4
  \key c \major
  e4 <d f a>4 f16 g16 f8 |
  d4 f8 a8 f16 d16 g16 a16 |
  b4 r4 a4 |
  a4 <c e g>4 <a, c e>4 |
  a2 f4 |
  <a, c e>2. |
  <c e g>4 <b, d f>2 |
  a4 b4 <d f a>4 |
  a4 d'4 b8. a16 |
  <c e g>4 d2 |
  <f, a, c>2 d4 |
  <a, c e>2 <b, d f>4 |
  e8 r8 fis4 e8 r8 |
  g4 r4 a4 |
  b2. |
  c'4 g8 d8 f4 |
}
>>
\layout { }
\midi { }
}
