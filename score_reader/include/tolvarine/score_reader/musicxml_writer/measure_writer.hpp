#pragma once
// One `measure` element of a MusicXML part: every staff of the part at one
// bar. The first staff's bar decides the bar-wide elements (number, print,
// barlines, attributes, jumps, heading); the voices of every staff follow one
// another with `backup` between them, and the directions that belong to single
// events (chord symbols, dynamics, wedges) stand before those events.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tolvarine/score_reader/export_parts/part_model.hpp"
#include "tolvarine/score_reader/musicxml/note_element.hpp"

namespace tolvarine::score_reader::musicxml {

// The steps of a transposing part, as MusicXML `transpose` writes them.
struct MeasureTransposition {
  std::int8_t diatonic = 0;
  std::int8_t chromatic = 0;
  std::int8_t octave_change = 0;
  friend bool operator==(const MeasureTransposition&, const MeasureTransposition&) = default;
};

// The bars of every staff of one part at one bar, in staff order.
using StaffBars = std::span<const PartMeasure* const>;

// Appends the measure of `bars` (at least one). `previous` is empty for the
// first bar of the part; `transposition` is given only for a part whose
// transposition is known; `doubt_note` only for the first bar of the first part.
void write_measure_xml(std::string& out, StaffBars bars, StaffBars previous, std::uint32_t divisions,
                       const std::optional<MeasureTransposition>& transposition,
                       const std::optional<std::string>& doubt_note);

// A `clef` element (and for the one-line percussion clef its staff lines);
// `numbered` when the part has more than one staff, `staff` from 1.
void write_clef(std::string& out, ClefOnLine clef, bool numbered, std::size_t staff);

// The direction of a jump: signs and codas when the bar is opened, the
// instructions when it is closed, nothing otherwise.
void write_jump_direction(std::string& out, JumpKind jump, bool opening);

// A `harmony` element; `staff` only in a part of several staves. Nothing is
// written for a chord whose root is not a letter A to G.
void write_harmony(std::string& out, const ChordRead& chord, std::optional<std::size_t> staff, bool amber);

// The indexes of the staves whose clef the measure's attributes must write.
std::vector<std::size_t> staves_needing_clef(StaffBars bars, StaffBars previous);

// The beam values of every event of a voice, grouped by the meter's beat.
std::vector<std::vector<BeamValue>> voice_beams(const BarVoice& voice, const MeasureMeter& meter);

}  // namespace tolvarine::score_reader::musicxml
