#pragma once
// Glyphs told by their 128-bit coverage prints: the entries of a print table
// of the glyph's class and aspect ratio with their distance from the glyph,
// and the choice among them.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tolvarine/score_reader/pdf/page_primitives.hpp"

namespace tolvarine::score_reader {

// One entry of a print table: a class (the outline's number of parts), the
// aspect ratio (width over height), the print and the symbol code it stands for.
struct PrintEntry {
  std::uint32_t klass = 0;
  float aspect = 0;
  CoveragePrint print{0, 0};
  std::uint8_t symbol = 0;
};

struct PrintCandidate {
  unsigned distance = 0;  // differing bits
  std::uint8_t symbol = 0;
  friend bool operator==(const PrintCandidate&, const PrintCandidate&) = default;
};

// Every entry of the same class whose aspect ratio lies within 0.12 of the
// glyph's, with its Hamming distance from the glyph's print, in table order.
std::vector<PrintCandidate> print_candidates(std::span<const PrintEntry> table, std::uint32_t klass, float aspect,
                                             const CoveragePrint& print);

// The nearest candidate (on equal distance the smaller code) and whether it
// is taken: at most 20 bits away, and the nearest candidate of another symbol
// at least 8 bits further. None without candidates.
struct PrintChoice {
  bool accepted = false;
  std::uint8_t symbol = 0;
  friend bool operator==(const PrintChoice&, const PrintChoice&) = default;
};
std::optional<PrintChoice> choose_print(std::vector<PrintCandidate> candidates);

}  // namespace tolvarine::score_reader
