\version "2.24.0"
\header { title = "Gymnopédie No. 1" composer = "Erik Satie" tagline = ##f }
\relative c'' { \time 3/4 fis2. a2. g2. fis2. }
