/*
 * Decides whether a word that looks like a fingering is part of a text, by a breadth-first walk
 * from it to neighbours on the same line. reaches_text holds the walk and takes the line and the
 * piece test as functions, which fingering_joined_to_text supplies for PageWord.
 */
#include "marks/fingering_text.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tolvarine::score_reader {
namespace {

// The walk of the question. `line_of` gives an item's line, `same_piece`
// whether a neighbour counts as part of the item it is looked at from.
template <class Item, class LineOf, class SamePiece>
bool reaches_text(std::span<const Item> items, std::size_t index, float space, LineOf line_of, SamePiece same_piece) {
  if (index >= items.size()) return false;
  std::vector<bool> seen(items.size(), false);
  std::vector<std::size_t> todo = {index};
  seen[index] = true;
  for (std::size_t next = 0; next < todo.size(); ++next) {
    const Item& w = items[todo[next]];
    const float tolerance = 0.5f * std::max(w.size, 1.0f);
    for (std::size_t j = 0; j < items.size(); ++j) {
      const Item& o = items[j];
      if (seen[j] || std::fabs(line_of(o) - line_of(w)) >= tolerance) continue;
      // Negative when the two overlap in x.
      const float gap = std::max(o.x0 - w.x1, w.x0 - o.x1);
      if (!(gap < 1.5f * space) || same_piece(w, o)) continue;
      // Marked only once it qualifies, so an item too far from one word can still be reached from
      // another.
      seen[j] = true;
      if (is_right_hand_letter(o.text)) {
        todo.push_back(j);
        continue;
      }
      // all_of is true for an empty text, so it is passed over like digits.
      const bool digits = std::all_of(o.text.begin(), o.text.end(), [](char c) { return c >= '0' && c <= '9'; });
      if (!digits) return true;
    }
  }
  return false;
}

}  // namespace

bool is_right_hand_letter(std::string_view text) {
  return text.size() == 1 && std::string_view("pimac").find(text[0]) != std::string_view::npos;
}

// Words of group 0 do not count as pieces of one another.
bool fingering_joined_to_text(std::span<const PageWord> words, std::size_t index, float space) {
  return reaches_text(
      words, index, space, [](const PageWord& w) { return w.y1; },
      [](const PageWord& w, const PageWord& o) { return w.group != 0 && o.group == w.group; });
}

}  // namespace tolvarine::score_reader
