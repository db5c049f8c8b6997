\version "2.24.0"
% A system opening with a chord whose flat stands on the letter the key's
% next flat would take, an octave off: the key keeps its three flats.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  \new Staff {
    \key es \major \numericTimeSignature \time 2/4
    <bes des'>8 d''8 es''4 | \break
    <bes des' fis'>8 f'8 d''4 |
    as'2 \bar "|."
  }
  \layout { }
}
