#include "tolvarine/client/ui/text/graphemes.hpp"

#include <vector>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::client::ui {
namespace {

// Cluster starts and the text's end, as scalar indices.
std::vector<std::size_t> cluster_starts(std::string_view text) {
  std::vector<std::size_t> out;
  std::size_t chars = 0, pos = 0;
  for (std::size_t boundary : base::grapheme_boundaries(text)) {
    while (pos < boundary) {
      base::next_scalar(text, pos);
      ++chars;
    }
    out.push_back(chars);
  }
  return out;
}

std::size_t byte_offset(std::string_view text, std::size_t chars) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < chars && pos < text.size(); ++i) base::next_scalar(text, pos);
  return pos;
}

std::size_t snap(const std::vector<std::size_t>& starts, std::size_t cursor) {
  std::size_t s = 0;
  for (std::size_t b : starts)
    if (b <= cursor) s = b;
  return s;
}

std::string erase_chars(std::string_view text, std::size_t from, std::size_t to) {
  std::size_t a = byte_offset(text, from), b = byte_offset(text, to);
  return std::string(text.substr(0, a)) + std::string(text.substr(b));
}

}  // namespace

std::pair<std::string, std::size_t> delete_grapheme_after(std::string_view text, std::size_t cursor) {
  auto starts = cluster_starts(text);
  std::size_t s = snap(starts, cursor);
  for (std::size_t b : starts)
    if (b > s) return {erase_chars(text, s, b), s};
  return {std::string(text), s};
}

std::pair<std::string, std::size_t> delete_grapheme_before(std::string_view text, std::size_t cursor) {
  auto starts = cluster_starts(text);
  std::size_t s = snap(starts, cursor);
  std::optional<std::size_t> previous;
  for (std::size_t b : starts)
    if (b < s) previous = b;
  if (!previous) return {std::string(text), s};
  return {erase_chars(text, *previous, s), *previous};
}

}  // namespace tolvarine::client::ui
