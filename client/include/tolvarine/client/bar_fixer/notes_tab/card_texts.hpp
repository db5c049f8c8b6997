#pragma once
// The texts of the Notes tab's bar card: note names in letters or solfège,
// the speed chip, the bar's playing time, and the label of each fix stored
// for the bar.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "tolvarine/core/bar_fixer/session.hpp"

namespace tolvarine::client::bar_fixer {

// "C#4" or "Do#4" (the octave is the MIDI number / 12 - 1), without the
// octave when not asked.
std::string midi_note_name(std::uint8_t midi, core::NoteNames names, bool with_octave);
// The same spelled as the key writes it: a note that a flat of the key (the
// first letter from C whose flattened pitch it is) names becomes that letter
// and a "b" per flat, its octave the written letter's ("Bb4", "Cb4"); any
// other note, and every note without a key, keeps its plain name.
std::string key_spelled_note_name(std::uint8_t midi, core::NoteNames names, bool with_octave,
                                  const std::optional<std::array<std::int32_t, 7>>& key);

// Two decimals with one trailing zero dropped, then "x": 0.75x, 1.0x, 1.5x.
std::string speed_label(float speed);

// "1:01 / 2:06"; only "0:00" while the length is not positive.
std::string playback_time_text(float position, float length);

// "1/4", "3/8": a length in lowest terms as the card shows it after "Length ".
std::string length_text(score_reader::Frac length);
// A note's length by its value: "1/4", "1/4 dotted", "1/4 double dotted",
// "1/4 triplet" (of the values 1 to 1/128); any other length, and a fraction
// not in lowest terms, as the fraction itself ("5/8").
std::string note_value_label(score_reader::Frac length);

// "Added C4", "Added rest", "Added slur", "Length 3/8", or the name of the
// glyph the patch draws ("Sharp", "Black head", "Flag" ...).
std::string fixed_patch_label(const core::ScorePatch& patch, core::NoteNames names);

}  // namespace tolvarine::client::bar_fixer
