/*
 * Converts between written note values and their lengths in whole notes: value_duration computes a
 * length, and value_for_length searches the possible values for one that matches it exactly.
 */
#include "tolvarine/score_reader/musicxml/note_values.hpp"

#include <array>

namespace tolvarine::score_reader {
namespace {

// Types 0 to 8 run from 2 whole notes down to 2/256 = 1/128.
constexpr std::size_t kTypes = 9;
constexpr std::array<std::optional<std::pair<std::uint32_t, std::uint32_t>>, 3> kRatios{
    std::nullopt, std::pair<std::uint32_t, std::uint32_t>{3, 2}, std::pair<std::uint32_t, std::uint32_t>{5, 4}};

}  // namespace

Frac value_duration(const NoteValue& value) {
  // Type t lasts 2 / 2^t whole notes; d dots make it (2^(d+1) - 1) / 2^d times as long.
  std::uint64_t num = 2 * ((std::uint64_t{1} << (value.dots + 1)) - 1);
  std::uint64_t den = (std::uint64_t{1} << value.type) << value.dots;
  if (value.tuplet) {
    // A ratio of 3 to 2 shortens by 2/3: type 3 with one dot is 6/16, then 12/48, reduced to 1/4.
    num *= value.tuplet->second;
    den *= value.tuplet->first;
  }
  const std::uint64_t g = gcd_u64(num, den);
  return Frac{static_cast<std::uint32_t>(num / g), static_cast<std::uint32_t>(den / g)};
}

std::optional<NoteValue> value_for_length(Frac length) {
  if (length.num == 0) return std::nullopt;
  // The order decides ties: 1/4 is a plain type 3 and also a dotted type 3 in a triplet, and the
  // plain one is found first.
  for (const auto& ratio : kRatios)
    for (std::size_t type = 0; type < kTypes; ++type)
      for (std::uint8_t dots = 0; dots <= 2; ++dots) {
        const NoteValue value{type, ratio, dots};
        if (compare_frac(value_duration(value), length) == 0) return value;
      }
  return std::nullopt;
}

}  // namespace tolvarine::score_reader
