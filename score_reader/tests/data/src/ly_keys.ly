\version "2.24.0"
\header { tagline = ##f }
\paper { #(set-paper-size "a5") }
\layout { \context { \Staff
  \override KeySignature.break-visibility = #end-of-line-invisible
  \override KeyCancellation.break-visibility = #end-of-line-invisible } }
% One bar per key: no sharps or flats, then one to seven sharps, then one to
% seven flats; every note is in its key and needs no accidental.
\score {
  \new PianoStaff <<
    \new Staff { \clef treble
      \key c \major c''4 d'' e'' f'' | \key g \major g'4 a' b' fis'' |
      \key d \major d''4 fis'' cis'' d'' | \key a \major a'4 cis'' fis'' gis'' |
      \key e \major e''4 gis' dis'' cis'' | \key b \major b'4 ais' dis'' gis'' |
      \key fis \major fis'4 eis'' ais' dis'' | \key cis \major cis''4 bis' eis'' gis' |
      \key f \major f'4 bes' c'' a' | \key bes \major bes'4 es'' d'' f'' |
      \key es \major es''4 as' bes' g' | \key as \major as'4 des'' es'' c'' |
      \key des \major des''4 ges' as' f'' | \key ges \major ges'4 ces'' des'' bes' |
      \key ces \major ces''4 fes'' ges' es'' \bar "|." }
    \new Staff { \clef bass
      \key c \major c4 d e f | \key g \major g,4 a, b, fis |
      \key d \major d4 fis cis d | \key a \major a,4 cis fis gis |
      \key e \major e4 gis, dis cis | \key b \major b,4 ais, dis gis |
      \key fis \major fis,4 eis ais, dis | \key cis \major cis4 bis, eis gis, |
      \key f \major f,4 bes, c a, | \key bes \major bes,4 es d f |
      \key es \major es4 as, bes, g, | \key as \major as,4 des es c |
      \key des \major des4 ges, as, f | \key ges \major ges,4 ces des bes, |
      \key ces \major ces4 fes ges, es \bar "|." }
  >>
}
