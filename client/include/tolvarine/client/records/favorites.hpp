#pragma once
// The favourites bar as the rail shows it: the user's own pinned tools.

#include <string>
#include <vector>

namespace tolvarine::client::records {

struct FavoritesState {
  std::vector<std::string> names;  // tool keys in bar order, at most 64
  bool arranging = false;
  bool picker_open = false;
  bool push_pending = false;  // the list has yet to reach the user's other devices
};

}  // namespace tolvarine::client::records
