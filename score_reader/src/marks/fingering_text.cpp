#include "marks/fingering_text.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tolvarine::score_reader {

bool is_right_hand_letter(std::string_view text) {
  return text.size() == 1 && std::string_view("pimac").find(text[0]) != std::string_view::npos;
}

bool fingering_joined_to_text(std::span<const PageWord> words, std::size_t index, float space) {
  if (index >= words.size()) return false;
  std::vector<bool> seen(words.size(), false);
  std::vector<std::size_t> todo = {index};
  seen[index] = true;
  while (!todo.empty()) {
    const PageWord& w = words[todo.back()];
    todo.pop_back();
    const float tolerance = 0.5f * std::max(w.size, 1.0f);
    for (std::size_t j = 0; j < words.size(); ++j) {
      const PageWord& o = words[j];
      if (seen[j] || std::fabs(o.y1 - w.y1) >= tolerance) continue;
      if (w.group != 0 && o.group == w.group) continue;
      const float gap = std::max(w.x0, o.x0) - std::min(w.x1, o.x1);
      if (!(gap < 1.5f * space)) continue;
      seen[j] = true;
      if (is_right_hand_letter(o.text)) {
        todo.push_back(j);
        continue;
      }
      const bool digits = std::all_of(o.text.begin(), o.text.end(), [](char c) { return c >= '0' && c <= '9'; });
      if (!digits) return true;
    }
  }
  return false;
}

}  // namespace tolvarine::score_reader
