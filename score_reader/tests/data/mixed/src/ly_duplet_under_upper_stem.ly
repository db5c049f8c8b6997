\version "2.24.0"
% A duplet over the lower staff's beamed eighths, its number nearer the upper
% staff, in line with a chord there whose stem runs down to the staff's
% bottom line: the number is the duplet's, no fingering of that chord.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\score {
  <<
    \new Staff {
      \new Voice = "melody" {
      \key bes \major \numericTimeSignature \time 6/8 \autoBeamOff
  <d'' f''>4 r8 c''16 c''16 a'16 bes'16 bes'16 c''16 |
  es''8 g''8 a''8 g''4. |
  g''8 a''8 f''8 c''4. |
      \bar "|."
    } }
    \new PianoStaff \with { \override StaffGrouper.staff-staff-spacing = #'((basic-distance . 13) (minimum-distance . 13) (padding . 1)) } <<
      \new Staff {
        \key bes \major \numericTimeSignature \time 6/8
  es''4 <ges' bes' d''>8 d''4 fis''8 |
  d''4. d''4. |
  f''8 <c'' es'' g''>8 f''8 <c'' es'' g''>4 \grace c''16 \grace es''16 d''8 |
        \bar "|."
      }
      \new Staff {
        \clef bass \key bes \major \numericTimeSignature \time 6/8
        <c e g>8. c'16 r8 c'4. |
  << { a8 bes4 c'8. c'16 c'8 } \\ { f,2 r4 } >> |
  << { \tuplet 2/3 { c'8 c'8 } f4. } \\ { g,4 a,4 g,4 } >> |
        \bar "|."
      }
    >>
  >>
  \layout { }
}
