#pragma once
// One bar of the export: a staff row and a bar index in that row, ordered row
// first. Marks that the writers attach to notes are kept by bar position and
// by note index in that bar's `notes`.

#include <compare>
#include <cstdint>
#include <map>

namespace tolvarine::score_reader::musicxml {

struct BarPosition {
  std::uint64_t row = 0;
  std::uint64_t bar = 0;
  friend auto operator<=>(const BarPosition&, const BarPosition&) = default;
};

// Marks of one bar by note index, and of the export by bar position.
template <class Mark>
using MarksByNote = std::map<std::uint64_t, Mark>;
template <class Mark>
using BarNoteMarks = std::map<BarPosition, MarksByNote<Mark>>;

}  // namespace tolvarine::score_reader::musicxml
