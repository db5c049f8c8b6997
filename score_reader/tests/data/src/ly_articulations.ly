\version "2.24.0"
% Staccato, accent, tenuto and marcato over notes with stems up, then with
% stems down, and a fermata on each (the same music as ms_marks.py
% articulations).
\header { tagline = ##f }
\paper { indent = 0 }
{
  \time 4/4
  e'4-. g'-> a'-- f'-^ | c''-. e''-> g''-- f''-^ | e'2\fermata g''\fermata \bar "|."
}
