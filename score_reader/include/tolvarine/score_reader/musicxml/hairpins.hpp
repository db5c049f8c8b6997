#pragma once
// Hairpins of the export: each one read between two notes becomes a wedge
// span from its start note to its stop note.

#include <cstdint>
#include <span>
#include <vector>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader::musicxml {

struct WedgeSpan {
  std::uint64_t start_page = 0;
  std::uint64_t start_staff = 0;
  Frac start_onset;
  float start_x = 0;  // left edge of the start bar
  std::uint8_t start_midi = 0;
  std::uint64_t stop_page = 0;
  std::uint64_t stop_staff = 0;
  Frac stop_onset;
  float stop_x = 0;
  std::uint8_t stop_midi = 0;
  std::uint8_t kind = 0;  // 0 crescendo, 1 diminuendo
  bool at_end = false;    // runs to the end of its stop bar
  bool above = false;     // lies above the staff
  friend bool operator==(const WedgeSpan&, const WedgeSpan&) = default;
};

// Only pages engraved by MuseScore or Dorico give wedges (their hairpins are
// read with their notes); spans come in page order, then hairpin order.
std::vector<WedgeSpan> collect_wedges(std::span<const PageNotation> pages);

}  // namespace tolvarine::score_reader::musicxml
