/*
 * Keeps the favourite tools as a list of names; a name that no tool answers to stays in the list
 * and is skipped only when shown positions are worked out.
 */
#include "tolvarine/core/tools/favorites.hpp"

#include <algorithm>

#include "tolvarine/core/tools/tool.hpp"

namespace tolvarine::core {

std::vector<std::string> effective_favorite_names(const HistoryConfig& config) {
  // A nonzero change time marks an empty list as a saved state, so the defaults apply only while
  // no change is recorded.
  if (!config.favorite_tools.empty() || config.favorite_tools_changed_at_ms != 0) return config.favorite_tools;
  return {"magic_pen", "pen", "highlighter", "eraser", "bar_fixer", "text", "comment", "audio", "mover"};
}

bool add_favorite_name(std::vector<std::string>& names, std::string_view key) {
  if (names.size() >= kMaxFavoriteTools || std::find(names.begin(), names.end(), key) != names.end()) return false;
  names.emplace_back(key);
  return true;
}

bool remove_favorite_name(std::vector<std::string>& names, std::string_view key) { return std::erase(names, key) > 0; }

std::vector<std::size_t> favorite_positions(const std::vector<std::string>& names, std::size_t start, std::size_t end) {
  std::vector<std::size_t> out;
  for (std::size_t i = start; i < std::min(end, names.size()); ++i)
    if (tool_from_key(names[i])) out.push_back(i);
  return out;
}

bool move_name(std::vector<std::string>& names, std::size_t from, std::size_t to) {
  if (from >= names.size() || to >= names.size()) return false;
  std::string name = std::move(names[from]);
  names.erase(names.begin() + static_cast<std::ptrdiff_t>(from));
  // The target counts in the list after the removal, so the name ends at exactly that index:
  // moving 0 to 2 in a, b, c gives b, c, a.
  names.insert(names.begin() + static_cast<std::ptrdiff_t>(to), std::move(name));
  return true;
}

// Both indexes count recognised names only. With pen, an unknown name and text, moving 0 to 1
// becomes a move from index 0 to index 2.
bool move_favorite(std::vector<std::string>& names, std::size_t from, std::size_t to) {
  const std::vector<std::size_t> shown = favorite_positions(names, 0, names.size());
  if (from >= shown.size() || to >= shown.size()) return false;
  return move_name(names, shown[from], shown[to]);
}

std::int64_t next_favorites_change_time(std::int64_t last_ms, std::int64_t now_ms) {
  // Later than the last change even when the clock steps back: last 100 and now 50 give 101.
  return std::max(last_ms + 1, std::max<std::int64_t>(now_ms, 0));
}

}  // namespace tolvarine::core
