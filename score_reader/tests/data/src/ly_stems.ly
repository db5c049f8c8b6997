\version "2.24.0"
\header { tagline = ##f }
\paper { #(set-paper-size "a5") }
% Beamed groups and flags, tremolo strokes, chords with seconds, and two
% voices that share noteheads.
{ \clef treble \time 4/4
  c''8[ d'' e'' f''] \autoBeamOff g'8 a'16 b' \autoBeamOn c''4 |
  c''4:16 e''2:32 g'4:8 |
  <c'' d''>4 <f' g' a'>4 <b' c''>2 |
  << { e''2 g''4 f'' } \\ { e''2 b'4 a' } >> |
  f'16[ g' a' b'] c''8[ b'] d''4 \stemDown g'8 a' \bar "|." }
