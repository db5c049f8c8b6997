#pragma once
// Small look-ups and resets of a room's state: what a member last reported
// of its page view, and a record that waited for the user dropped with the
// flag that showed it.

#include <optional>
#include <string_view>

#include "tolvarine/core/room/room_view.hpp"

namespace tolvarine::core {

// What the member last reported, found under the name with its ASCII
// letters folded to lower case; none when the member reported nothing.
std::optional<PageLayoutReport> member_view_lookup(const PageLayoutState& state, std::string_view user);

// Drops a record that waited for the user and lowers the flag that showed it.
template <class Record>
void clear_pending_state(std::optional<Record>& record, bool& flag) {
  record.reset();
  flag = false;
}

}  // namespace tolvarine::core
