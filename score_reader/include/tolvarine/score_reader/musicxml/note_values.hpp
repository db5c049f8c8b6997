#pragma once
// Written note values: the nine note types from the breve to the 128th, dots
// and the tuplet ratios the writer knows, and the value that writes a length.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "tolvarine/score_reader/reading/frac.hpp"

namespace tolvarine::score_reader {

// A note type (0 breve, 1 whole ... 8 128th), its dots and an optional
// tuplet ratio (actual notes, normal notes).
struct NoteValue {
  std::size_t type = 0;
  std::optional<std::pair<std::uint32_t, std::uint32_t>> tuplet;
  std::uint8_t dots = 0;
  friend bool operator==(const NoteValue&, const NoteValue&) = default;
};

// The length a value lasts, in whole notes, reduced.
Frac value_duration(const NoteValue& value);

// The first value, plain ones before triplets before quintuplets, longest
// type first and fewest dots first, that lasts exactly `length`; none for a
// length no single value writes (0 among them).
std::optional<NoteValue> value_for_length(Frac length);

}  // namespace tolvarine::score_reader
