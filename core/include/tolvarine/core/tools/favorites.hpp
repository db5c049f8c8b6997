#pragma once
// The favourites bar's list of pinned tools, kept as tool keys: the default
// list, adding, removing and moving names, and the positions of the names
// the bar shows (names that are no tool keep their stored place unseen).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::core {

inline constexpr std::size_t kMaxFavoriteTools = 64;

// The stored list, or the nine default tools while the list was never
// changed (empty with a change time of 0).
std::vector<std::string> effective_favorite_names(const HistoryConfig& config);

// Appends the key; refused when it is there or the list is full.
bool add_favorite_name(std::vector<std::string>& names, std::string_view key);
// True when the list changed.
bool remove_favorite_name(std::vector<std::string>& names, std::string_view key);
// The stored positions in [start, end) whose name is a tool key, ascending.
std::vector<std::size_t> favorite_positions(const std::vector<std::string>& names, std::size_t start, std::size_t end);
// Takes the name out at `from` and puts it back at `to`; false when either
// lies outside the list.
bool move_name(std::vector<std::string>& names, std::size_t from, std::size_t to);
// The same over shown positions.
bool move_favorite(std::vector<std::string>& names, std::size_t from, std::size_t to);

// The change time after a change at `now_ms`: never earlier than `now_ms`
// and always later than the last.
std::int64_t next_favorites_change_time(std::int64_t last_ms, std::int64_t now_ms);

}  // namespace tolvarine::core
