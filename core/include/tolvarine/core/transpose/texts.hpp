#pragma once
// The texts of the transposition view: an interval as a signed number and
// in words, the count of bars a transposed score leaves as printed and of
// the bars in doubt it would leave so.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::core::transpose {

// "0", "+7", "-3".
std::string format_signed_offset(std::int8_t value);
// "Concert pitch", "Up a major second", "Down an octave" (past an octave
// the octave is named).
std::string describe_interval(std::int8_t semitones);
std::string undrawn_bars_text(std::uint64_t count);
// "1 of 40 bars is doubtful: ...", "3 of 40 bars are doubtful: ...".
std::string doubtful_bars_text(std::uint64_t count, std::uint64_t total);
// The key of the first read bar with a key signature that names a key; none
// when the first such signature names none.
std::optional<std::int8_t> printed_key(std::span<const score_reader::PageNotation> pages);

}  // namespace tolvarine::core::transpose
