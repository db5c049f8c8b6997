\version "2.24.0"
% A voice holding long notes over a bass staff, a syllable sung through
% three of them: the lyrics' extender lines, thin filled boxes, run between
% the two staves, nearer the lower one.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
  <<
    \new Staff { \time 4/4 \new Voice = "v" {
      c''1 | d''1 | e''1 | c''4 d'' e'' f'' | \break
      g''1 | f''1 | e''1 | g''2 f'' \bar "|."
    } }
    \new Lyrics \lyricsto "v" { Ah __ _ _ la la la la Oh __ _ _ la la }
    \new Staff { \clef bass c1 | b,1 | c1 | a,2 g, | e1 | f1 | g1 | c1 }
  >>
  \layout { }
}
