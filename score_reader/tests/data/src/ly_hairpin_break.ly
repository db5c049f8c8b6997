\version "2.24.0"
% A crescendo and a diminuendo that each run over a line break, between
% dynamics (the same music as ms_marks.py break).
\header { tagline = ##f }
\paper { indent = 0 ragged-right = ##f }
{
  \time 4/4
  e'4\p f' g' a'\< | b' c'' d'' e'' \break
  f'' e'' d'' c'' | b'\f a' g' f'\> | e' g' b' d'' \break
  c'' b' a' g' | e'1\p \bar "|."
}
