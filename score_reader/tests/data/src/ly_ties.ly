\version "2.24.0"
% Ties and slurs across bar lines, a line break and a page turn:
%  page 1, system 1: c''2~ c''4 d''4 | e''2 f''2~ | f''2 g''2 | a'1~
%  page 1, system 2: a'1 | e''4( d''4 c''4 b'4
%  page 1, system 3: g''4 f''4 e''4 d''4) | g'1~
%  page 2:           g'1 |
\header { tagline = ##f }
\paper { indent = 0 }
\new Staff {
  \time 4/4 \autoBeamOff
  c''2~ c''4 d''4 | e''2 f''2~ | f''2 g''2 | a'1~ \break
  a'1 | e''4( d''4 c''4 b'4 \break
  g''4 f''4 e''4 d''4) | g'1~ \pageBreak
  g'1 \bar "|."
}
