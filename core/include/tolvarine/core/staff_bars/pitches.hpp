#pragma once
// What the notes of a staff bar mean: the alteration in force for every head
// (an accidental holds on its own staff step to the end of its bar), the
// note names read in the bar's clef and the MIDI notes they sound.

#include <cstdint>
#include <string>
#include <vector>

#include "tolvarine/core/records/music.hpp"

namespace tolvarine::core {

// Per event, one alteration (-1, 0 or +1 semitone) per head. Without a valid
// time signature an accidental holds to the end of the staff.
std::vector<std::vector<std::int8_t>> accidentals_in_force(const StaffBarData& bar);

// Per event, one name per head ("E4", "F♯5", "B♭3"); a rest gives none.
std::vector<std::vector<std::string>> staff_note_names(const StaffBarData& bar);

// Per event, the MIDI number of every head (E4 on the treble clef's bottom
// line is 64), kept within 0..127.
std::vector<std::vector<std::uint8_t>> staff_note_midis(const StaffBarData& bar);

}  // namespace tolvarine::core
