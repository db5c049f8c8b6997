\version "2.24.1"
\header { tagline = ##f }
{ \clef treble \time 4/4 \key d \major c'4 d'8 e'16 f'32 r4 r8 g'2 a'1 bes4 cis'4 \grace e8 f4 \clef bass c,2. r4 }
