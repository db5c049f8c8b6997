#pragma once
// The Preferences window's record in the application state: whether it is
// open and the page it shows.

#include <cstddef>

namespace tolvarine::client::preferences {

struct PreferencesState {
  bool open = false;
  // The index of the page shown, in the window's page list.
  std::size_t page = 0;
};

}  // namespace tolvarine::client::preferences
