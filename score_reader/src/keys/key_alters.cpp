#include "tolvarine/score_reader/keys/key_alters.hpp"

#include <algorithm>

namespace tolvarine::score_reader {
namespace {

// Steps counted C = 0 .. B = 6.
constexpr std::array<int, 7> kSharpOrder{3, 0, 4, 1, 5, 2, 6};  // F C G D A E B
constexpr std::array<int, 7> kFlatOrder{6, 2, 5, 1, 4, 0, 3};   // B E A D G C F

}  // namespace

std::array<std::int32_t, 7> key_alters_from_fifths(std::int32_t fifths) {
  std::array<std::int32_t, 7> alters{};
  const int count = std::min(fifths < 0 ? -fifths : fifths, 7);
  for (int i = 0; i < count; ++i)
    alters[static_cast<std::size_t>(fifths > 0 ? kSharpOrder[i] : kFlatOrder[i])] = fifths > 0 ? 1 : -1;
  return alters;
}

std::optional<std::int32_t> fifths_from_alters(const std::array<std::int32_t, 7>& alters) {
  for (std::int32_t k = -7; k <= 7; ++k)
    if (key_alters_from_fifths(k) == alters) return k;
  return std::nullopt;
}

}  // namespace tolvarine::score_reader
