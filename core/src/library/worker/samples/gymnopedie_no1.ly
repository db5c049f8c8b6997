\version "2.24.0"
% Gymnopédie No. 1 (Erik Satie, 1888): its opening phrases and their
% return, engraved for the library's sample scores. Public domain.
#(set-global-staff-size 24)
\header {
  title = "Gymnopédie No. 1"
  composer = "Erik Satie"
  subtitle = "Lent et douloureux"
  tagline = ##f
}
\paper { ragged-last-bottom = ##t }

phraseA = \relative c'' { r4 fis( a | g fis cis | b cis d | a2.) | }
phraseB = \relative c' { fis2.~ | fis | r4 fis'( a | g fis cis | b cis d | }
middle = \relative c'' { r4 d( cis | b cis d | e fis g | a2.) | r4 b( a | g fis e | d cis b | a2.) | }

melody = {
  \clef treble \key d \major \time 3/4
  R2.*4 |
  \phraseA \phraseB a''2. | e''2.~ | e'') |
  \break
  \phraseA \phraseB a''2. | cis''2.~ | cis'') |
  \pageBreak
  \middle
  \break
  \phraseA \phraseB a''2. | d''2.~ | d'') \bar "|."
}

bass = \relative c {
  \clef bass \key d \major \time 3/4
  \repeat unfold 22 { g4 <b' d fis>2 | d,,4 <a'' cis fis>2 | }
  g,,4 <b' d fis>2 | d,,4 <a'' d fis>2 |
  g,,4 <b' d fis>2 | d,,2. |
}

\score {
  \new PianoStaff <<
    \new Staff \melody
    \new Staff \bass
  >>
  \layout { }
}
