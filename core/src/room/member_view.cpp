/*
 * Looks up a member's page layout by the ASCII-lowercased name and returns a copy, or nothing when
 * none is stored.
 */
#include "tolvarine/core/room/member_view.hpp"

#include "tolvarine/core/room/names.hpp"

namespace tolvarine::core {

std::optional<PageLayoutReport> member_view_lookup(const PageLayoutState& state, std::string_view user) {
  const auto it = state.layouts.find(ascii_lowercase(user));
  if (it == state.layouts.end()) return std::nullopt;
  return it->second;
}

}  // namespace tolvarine::core
