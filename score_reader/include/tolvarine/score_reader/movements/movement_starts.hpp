#pragma once
// The systems of a document that may start a movement or a new piece, each
// with its evidence: a heading above it, a final bar before it, bar numbers
// starting again, an indent.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tolvarine::score_reader {

// One system of the document, from its page's system cues, in page and
// system order.
struct SystemSummary {
  std::size_t page = 0;
  std::optional<std::string> heading;
  std::optional<std::uint32_t> bar_number;
  std::size_t top_staff = 0;
  float x0 = 0;  // left end of the top staff, a page fraction
  bool ends_final = false;
};

enum class MovementReason : std::uint8_t { Heading = 0, AfterFinalBar = 1, BarNumbersRestart = 2, Indented = 3 };

struct MovementStart {
  std::vector<MovementReason> reasons;
  std::optional<std::string> heading;
  std::size_t page = 0;
  std::size_t top_staff = 0;
  friend bool operator==(const MovementStart&, const MovementStart&) = default;
};

std::vector<MovementStart> find_movement_starts(std::span<const SystemSummary> systems);

// The letters of a heading, lower-cased: two headings with the same letters
// are one title (a running head when it stands on several pages).
std::string heading_letters(const std::string& text);

}  // namespace tolvarine::score_reader
