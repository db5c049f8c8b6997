\version "2.24.0"
\header { title = "Tab alone" tagline = ##f }
\paper { #(set-paper-size "a5") }
% Tablature without a staff to pair with.
\score { \new TabStaff { \time 4/4 e,4 a, d g | <e, b, e>1 \bar "|." } }
