/*
 * Small filters and orderings used by the movement code. The filters keep input order and return a
 * shorter list, not an error, when the input runs out.
 */
#include "movements/selections.hpp"

#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/unicode.hpp"

namespace tolvarine::score_reader {

std::string heading_letters(const std::string& text) {
  std::string letters;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t at = pos;
    // next_scalar moves `pos` past one character, so the whole byte sequence from `at` is copied.
    // Digits and spaces drop out: "Sonata No. 2" and "Sonata No. 3" both become "sonatano" and
    // count as the same heading.
    if (base::is_alphabetic(base::next_scalar(text, pos))) letters.append(text, at, pos - at);
  }
  return base::to_lower(letters);
}

std::vector<std::size_t> system_staff_indices(std::span<const Staff> staves, std::size_t first, std::size_t end,
                                              std::uint64_t s) {
  std::vector<std::size_t> out;
  for (std::size_t i = first; i < end && i < staves.size(); ++i)
    if (staves[i].system == s) out.push_back(i);
  return out;
}

std::vector<std::uint32_t> first_flagged_values(std::span<const std::optional<std::uint32_t>> records, std::size_t n) {
  std::vector<std::uint32_t> out;
  for (const auto& r : records) {
    // Checking before each record makes `n` of 0 return nothing.
    if (out.size() >= n) break;
    if (r) out.push_back(*r);
  }
  return out;
}

void sort_bar_marks(std::vector<std::pair<std::int32_t, std::uint64_t>>& marks) {
  base::sort_stable(marks.begin(), marks.end(), [](const auto& a, const auto& b) {
    // For example (95, 3), (80, 3), (120, 5) becomes (120, 5), (80, 3), (95, 3).
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
}

std::vector<TextLine> free_text_boxes(std::span<const PageText> texts, std::span<const std::uint8_t> flags, float sx,
                                      float sy) {
  std::vector<TextLine> out;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // Skipped texts leave no gap, so positions in the result do not match those in `texts`.
    if (i < flags.size() && flags[i]) continue;
    const PageText& t = texts[i];
    out.push_back({t.box.left * sx, t.box.right * sx, t.box.top * sy, t.box.bottom * sy, t.size * sy, t.text});
  }
  return out;
}

}  // namespace tolvarine::score_reader
