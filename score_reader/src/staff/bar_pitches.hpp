#pragma once
// The heads of one bar pitched as a player reads them: the clef and key in
// force, an accidental holding for the rest of the bar on its line or space,
// an accidental written outside the staff altering its one head (a later
// head on that step without its own is doubtful), ornaments' neighbour
// notes, and ties carrying a pitch across bar lines and systems.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "notation/search_predicates.hpp"
#include "staff/accidental_maps.hpp"
#include "staff/accidentals.hpp"
#include "staff/clefs.hpp"
#include "staff/ornament_table.hpp"
#include "staff/read_staff.hpp"
#include "voices/layout.hpp"
#include "voices/ties.hpp"

namespace tolvarine::score_reader {

// A span of the staff sounding some octaves away from what is written.
struct OttavaShift {
  float x0 = 0, x1 = 0;
  bool active = false;
  std::int8_t octaves = 0;
};

struct PitchContext {
  std::span<const StaffSymbol> symbols;
  std::span<const ClefMark> clefs;  // in x order
  const StaffGeometry& geometry;
  bool percussion_mode = false;
  std::span<const KeyEntry> keys;
  std::span<const OttavaShift> ottavas;
  const AccidentalMaps& accidentals;
  const OrnamentTable& ornaments;
  const std::map<std::size_t, OrnamentAccidental>& ornament_accidentals;
};

struct HeadPitch {
  std::int32_t step = 0;
  std::uint8_t midi = 0;
  friend bool operator==(const HeadPitch&, const HeadPitch&) = default;
};

// The step and MIDI number of a head under the last clef left of it; none
// without a clef there or outside 0 .. 255.
std::optional<HeadPitch> head_pitch(const PitchContext& c, std::size_t head, const StepAlterations& accidentals);

// The octaves the active spans over x = c move a head by.
std::int32_t ottava_octaves(std::span<const OttavaShift> spans, float c);

// What the pitching of one bar leaves.
struct BarPitching {
  HeadPitches head_pitches;
  StepAlterations bar_accidentals;
  std::vector<std::int32_t> doubtful_steps;
  bool ambiguous_accidental = false;
  bool pitched = true;
};

// Walks the bar's heads in order; records each head's step in `head_steps`
// and the neighbour notes of its ornament in `ornament_neighbours`.
BarPitching pitch_bar(const PitchContext& c, std::span<const std::size_t> bar_heads, HeadSteps& head_steps,
                      std::unordered_map<std::size_t, Ornamentation>& ornament_neighbours);
// The same into `b`, which keeps the room its lists had from the bar before.
void pitch_bar(const PitchContext& c, std::span<const std::size_t> bar_heads, HeadSteps& head_steps,
               std::unordered_map<std::size_t, Ornamentation>& ornament_neighbours, BarPitching& b);

// Ties into and inside the bar: incoming ties the bar settles leave the
// list, tied heads take the pitch of the note they continue (a tie whose
// later end has its own accidental and another pitch is dissolved), and the
// bar's pitches join `staff_pitches`.
void carry_tied_pitches(BarPitching& bar, std::span<const StaffSymbol> symbols, const AlterationMap& placed,
                        StaffTies& ties, std::vector<IncomingTie>& incoming,
                        const std::optional<std::vector<CarriedEnd>>& carried, const HeadSteps& head_steps,
                        HeadPitches& staff_pitches);

}  // namespace tolvarine::score_reader
