#pragma once
// The texts of the Notes tab's bar card: note names in letters or solfège,
// the speed chip, the bar's playing time, and the label of each fix stored
// for the bar.

#include <cstdint>
#include <string>

#include "tolvarine/core/bar_fixer/session.hpp"

namespace tolvarine::client::bar_fixer {

// "C#4" or "Do#4" (the octave is the MIDI number / 12 - 1), without the
// octave when not asked.
std::string midi_note_name(std::uint8_t midi, core::NoteNames names, bool with_octave);

// Two decimals with one trailing zero dropped, then "x": 0.75x, 1.0x, 1.5x.
std::string speed_label(float speed);

// "1:01 / 2:06"; only "0:00" while the length is not positive.
std::string playback_time_text(float position, float length);

// "1/4", "3/8": a length in lowest terms as the card shows it after "Length ".
std::string length_text(score_reader::Frac length);

// "Added C4", "Added rest", "Added slur", "Length 3/8", or the name of the
// glyph the patch draws ("Sharp", "Black head", "Flag" ...).
std::string fixed_patch_label(const core::ScorePatch& patch, core::NoteNames names);

}  // namespace tolvarine::client::bar_fixer
