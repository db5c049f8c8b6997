\version "2.24.0"
% Bar fixture "chord_marks_key", written by make_sources.py.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff } }
\score {
\new Staff {
  \autoBeamOn
  \numericTimeSignature \time 4/4 \key d \major <d' fis' a' d''>4\arpeggio <e' g' bes' cis''>4\arpeggio <fis' a' d''>8\arpeggio <g' b' e''>8\arpeggio <a' cis'' e''>4\arpeggio |
  <d'' e''>4-.-> <cis'' d''>4---> <b' cis'' d''>8-. <a' b'>8-. <fis' gis' a'>4-> |
  <fis'' a''>4\trill <e'' g''>4\mordent <d'' fis''>4\turn <cis'' eis''>4\trill |
  \break
  <b d' g' b'>2\arpeggio-> <cis'' e''>4\turn-. <d'' f''>4\mordent-- |
  <a' c'' e''>8-. <b' d'' f''>8-. <c'' es'' g''>4-> <d'' fis'' a''>2\fermata |
  <d' a' d'' fis''>1\arpeggio\fermata |
  \bar "|."
}
\layout { }
\midi { }
}
