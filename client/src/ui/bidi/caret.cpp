/*
 * Finds the caret index nearest a pointer position, the word around an index, and a colour at half
 * strength. Indexes count characters, not bytes, and no state is kept between calls.
 */
#include "tolvarine/client/ui/bidi/caret.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::client::ui {
namespace {

float to_linear(std::uint8_t byte) {
  const float c = static_cast<float>(byte) / 255.0F;
  return c <= 0.04045F ? c / 12.92F : std::pow((c + 0.055F) / 1.055F, 2.4F);
}

std::uint8_t from_linear(float linear) {
  const float c = linear <= 0.0031308F ? linear * 12.92F : 1.055F * std::pow(linear, 1 / 2.4F) - 0.055F;
  return static_cast<std::uint8_t>(std::clamp(std::lround(c * 255.0F), 0L, 255L));
}

}  // namespace

// Takes the nearest character edge, with row.right standing for index n; a tie keeps the lower
// index. With edges at 0 and 10 and right at 20, x = 6 gives 1 and x = 16 gives 2.
std::size_t caret_index_at(const TextRow& row, float x) {
  const std::size_t n = row.glyphs.size();
  if (n == 0) return 0;
  std::size_t best = 0;
  float best_distance = std::abs(row.glyphs[0].x - x);
  for (std::size_t i = 1; i < n; ++i) {
    const float distance = std::abs(row.glyphs[i].x - x);
    if (distance < best_distance) best = i, best_distance = distance;
  }
  return std::abs(row.right - x) < best_distance ? n : best;
}

std::pair<std::size_t, std::size_t> word_bounds_at(std::string_view text, std::size_t index) {
  std::u32string cps;
  for (std::size_t at = 0; at < text.size();) cps.push_back(base::next_scalar(text, at));
  index = std::min(index, cps.size());
  // An index on the space after a word still takes that word: in "ab cd" index 2 gives {0, 2}.
  // Between two spaces the range is empty.
  std::size_t start = index, end = index;
  while (start > 0 && !base::is_white_space(cps[start - 1])) --start;
  while (end < cps.size() && !base::is_white_space(cps[end])) ++end;
  return {start, end};
}

// Halved in linear light, so 255 becomes 188; alpha is halved directly, 255 to 128.
toolkit::Color half_strength(toolkit::Color color) {
  const auto half = [](std::uint8_t c) { return from_linear(to_linear(c) * 0.5F); };
  return {half(color.r), half(color.g), half(color.b),
          static_cast<std::uint8_t>(std::lround(static_cast<float>(color.a) * 0.5F))};
}

}  // namespace tolvarine::client::ui
