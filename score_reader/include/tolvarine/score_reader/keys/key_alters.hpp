#pragma once
// Key signatures as the seven alterations of the steps C to B.

#include <array>
#include <cstdint>
#include <optional>

namespace tolvarine::score_reader {

// The alterations of the key of `fifths` sharps (negative: flats), C to B;
// beyond seven either way the seven are all altered.
std::array<std::int32_t, 7> key_alters_from_fifths(std::int32_t fifths);

// The key, -7..7, whose signature has exactly these alterations; none when
// no key signature has them.
std::optional<std::int32_t> fifths_from_alters(const std::array<std::int32_t, 7>& alters);

}  // namespace tolvarine::score_reader
