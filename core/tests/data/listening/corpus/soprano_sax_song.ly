\version "2.24.0"
% A two-page soprano saxophone song in 8/8 (three, three and two eighths)
% in F-sharp minor, whose repeat runs from the last system of its first
% page over the turn into its second page and back.
\header { tagline = ##f }
#(set-default-paper-size "a5")
\paper { indent = 0 }
\layout { \context { \Score \autoLineBreaksOff \autoPageBreaksOff } }
\score {
\new Staff {
  \time 3,3,2 8/8 \key fis \minor
  fis'4. a'4. cis''4 | b'8 a' gis' a'4. fis'4 | eis'4. gis'4. cis''4 | \break
  d''4. cis''4. b'4 | a'8 b' cis'' d''4. e''4 | cis''4. a'4. fis'4 | \break
  \repeat volta 2 {
    a'8 b' cis'' d'' cis'' b' a'4 | gis'4. b'4. e''4 | fis''4. e''4. d''4 | \pageBreak
    cis''8 d'' e'' fis''4. cis''4 | b'4. gis'4. eis'4 | fis'4. gis'4. a'4 | \break
  }
  d''4. fis''4. a''4 | gis''8 fis'' eis'' fis''4. cis''4 | b'4. d''4. fis''4 | \break
  e''4. cis''4. a'4 | b'8 cis'' d'' cis''4. eis'4 | fis'4. cis''4. fis''4 |
  \bar "|."
}
\layout { }
}
