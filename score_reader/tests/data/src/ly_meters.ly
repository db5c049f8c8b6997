\version "2.24.0"
\header { tagline = ##f }
\paper { #(set-paper-size "a5") }
\layout { \context { \Staff \override TimeSignature.break-visibility = #end-of-line-invisible } }
% Numbered time signatures, one- and two-digit numerators, then common and
% cut time.
\relative c'' { \clef treble \numericTimeSignature
  \time 4/4 c1 | \time 3/4 c2. | \time 6/8 c4. c | \time 12/8 c1. | \time 2/2 c1 |
  \time 5/4 c2. c2 | \time 7/8 c2.. | \time 9/16 c2 c16 | \time 3/2 c1. |
  \defaultTimeSignature \time 4/4 c1 | \time 2/2 c1 \bar "|." }
