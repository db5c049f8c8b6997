#pragma once
// The rules the stages after the scene ask of the engraver a page's reading
// names (`PageNotation::slur_engraver`): what each program's drawing habits
// let the mark readers and the part builder trust.

#include "tolvarine/score_reader/engraver/profile.hpp"

namespace tolvarine::score_reader {

// Lyric syllables stand close to their words' other syllables.
inline bool sets_lyrics_close(Engraver e) {
  return e == Engraver::MuseScore || e == Engraver::Finale || e == Engraver::Capella;
}
// A wedge begins a fixed distance before its chord.
inline bool starts_wedges_before_chords(Engraver e) { return e == Engraver::LilyPond || e == Engraver::Dorico; }
// A wedge ends a fixed distance before or after the note it reaches.
inline bool ends_wedges_near_notes(Engraver e) {
  return e == Engraver::Dorico || e == Engraver::Sibelius || e == Engraver::LilyPond;
}
// Dynamics are set in the music font only; the page's texts are words.
inline bool sets_dynamics_in_music_font_only(Engraver e) { return e == Engraver::Dorico; }
// Its metronome marks and hairpins are written into the parts.
inline bool metronome_marks_and_hairpins_trusted(Engraver e) {
  return e == Engraver::MuseScore || e == Engraver::Dorico;
}
// A heading with another cue starts a new movement.
inline bool headings_break_movements(Engraver e) { return e == Engraver::MuseScore; }
// Parts are named reliably, so a transposition known from a name stays.
inline bool names_parts_reliably(Engraver e) {
  return e == Engraver::MuseScore || e == Engraver::Finale || e == Engraver::Sibelius;
}
// Repeat signs and endings are taken from the page.
inline bool form_marks_taken(Engraver e) { return !(e == Engraver::Capella || e == Engraver::Sibelius); }
// Its slurs and lyrics are read (a known engraver's).
inline bool slurs_and_lyrics_trusted(Engraver e) { return e != Engraver::Other; }
// Its dynamics and chord symbols are written into the parts.
inline bool dynamics_and_chords_trusted(Engraver e) { return e == Engraver::MuseScore; }

}  // namespace tolvarine::score_reader
