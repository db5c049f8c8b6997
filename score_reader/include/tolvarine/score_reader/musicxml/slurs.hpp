#pragma once
// Slurs of the export: each slur that can be placed gets the number 1 or 2,
// free among the slurs open in its staff row, and becomes a start and a stop
// mark on its two notes.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "tolvarine/score_reader/musicxml/bar_position.hpp"
#include "tolvarine/score_reader/reading/frac.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader::musicxml {

// A note of the reading: a page and a note of one of its bars.
struct SlurNote {
  std::uint64_t page = 0;
  NoteRef note;
  friend bool operator==(const SlurNote&, const SlurNote&) = default;
};

struct SlurCandidate {
  SlurNote start;
  SlurNote stop;
  bool above = false;
};

// Where the export writes a note of the reading.
struct LocatedEnd {
  std::uint64_t row = 0;   // staff row
  std::uint64_t bar = 0;   // bar index in the row
  std::uint64_t note = 0;  // index in that bar's `notes`
  Frac onset;
  friend bool operator==(const LocatedEnd&, const LocatedEnd&) = default;
};

using SlurLocator = std::function<std::optional<LocatedEnd>(const SlurNote&)>;

struct PlacedSlur {
  LocatedEnd start;
  LocatedEnd stop;
  bool above = false;
  friend bool operator==(const PlacedSlur&, const PlacedSlur&) = default;
};

// One end of a numbered slur on a note.
struct SlurEnd {
  std::uint8_t start = 0;   // 1 for a start, 0 for a stop
  std::uint8_t above = 0;   // 1 above, 0 below
  std::uint8_t number = 0;  // 1 or 2
  friend bool operator==(const SlurEnd&, const SlurEnd&) = default;
};

using SlurMarks = BarNoteMarks<std::vector<SlurEnd>>;

// The slurs whose ends both place in one staff row, the stop after the start.
std::vector<PlacedSlur> place_slurs(const std::vector<SlurCandidate>& candidates, const SlurLocator& locate);
// On one note the stops of ending slurs come before the starts of beginning
// ones; a slur opened while 1 and 2 are both in use is not written.
SlurMarks number_slurs(const std::vector<SlurCandidate>& candidates, const SlurLocator& locate);

}  // namespace tolvarine::score_reader::musicxml
