/*
 * Toggles one part in a selection and answers the result in the order of all_ids, dropping
 * selected ids that are not listed there.
 */
#include "tolvarine/core/markup/doc/parts.hpp"

#include <algorithm>

namespace tolvarine::core {

std::vector<std::uint16_t> toggle_part_in_view(std::span<const std::uint16_t> selection, std::uint16_t clicked,
                                               std::span<const std::uint16_t> all_ids) {
  auto selected = [&](std::uint16_t id) {
    return std::find(selection.begin(), selection.end(), id) != selection.end();
  };
  const bool known = std::find(all_ids.begin(), all_ids.end(), clicked) != all_ids.end();
  std::vector<std::uint16_t> out;
  for (std::uint16_t id : all_ids) {
    const bool in = selected(id);
    if (known && id == clicked ? !in : in) out.push_back(id);
  }
  // A complete selection is stored as empty: with parts 1, 2, 3 and 1, 2 selected, clicking 3
  // gives an empty list.
  if (known && out.size() == all_ids.size()) out.clear();
  return out;
}

}  // namespace tolvarine::core
