\version "2.24.0"
% Dynamics from pp to ff with crescendo and diminuendo hairpins, each
% hairpin ending at the next dynamic (the same music as ms_marks.py dynamics).
\header { tagline = ##f }
\paper { indent = 0 }
{
  \time 4/4
  e'4\pp f' g' a' | b'\p\< c'' d'' e'' | f''\mp e''\< d'' c'' | b'\mf\> a' g' f' |
  e'\f g' b' d'' | c''\ff\> b' a' g' | e'1\p \bar "|."
}
