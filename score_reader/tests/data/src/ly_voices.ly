\version "2.24.0"
% Bars of known voices, one case a bar (4/4, treble clef, no beams, no
% accidentals):
%  1 two voices of equal length;  2 two voices whose first notes share a head;
%  3 a lower voice that starts late;  4 a rest shared by both voices;
%  5 an upper and a middle voice over a lower one;  6 a lower voice that ends early.
\header { tagline = ##f }
\paper { indent = 0 }
\layout { \context { \Staff \consists Merge_rests_engraver } }
\new Staff {
  \time 4/4 \autoBeamOff
  << { e''2 d''2 } \\ { c''4 b'4 a'2 } >> |
  << { g'4 a'4 b'4 c''4 } \\ { g'4 f'4 e'4 d'4 } >> |
  << { e''4 d''4 c''4 b'4 } \\ { s4 g'2. } >> |
  << { e''4 r4 d''2 } \\ { c''4 r4 b'2 } >> |
  << { e''4 d''4 c''4 b'4 } \\ { g'2 f'2 } \\ { c''2 a'2 } >> |
  << { e''4 d''4 c''4 b'4 } \\ { g'4 f'4 } >> |
  \bar "|."
}
