\version "2.24.0"
\header { tagline = ##f }
\paper { indent = 0 #(set-paper-size "a6landscape") }
% Clef changes set after the bar line, beside the time signature, so that
% every bar opens with a clef and a time signature.
\layout {
  \context {
    \Staff
    \override Clef.break-align-symbol = #'time-signature
    \override BreakAlignment.break-align-orders = #(make-vector 3 '(left-edge ambitus breathing-sign staff-bar
      key-cancellation key-signature clef time-signature))
  }
}
{ \clef treble \time 3/4 c'4 d' e' | \clef bass \time 2/4 c4 d | \clef treble \time 3/4 e'4 f' g' \bar "|." }
