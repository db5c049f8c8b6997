#pragma once
// Records that features keep beside the application state rather than in
// it: one record of each type per state, made on first use and dropped with
// the state's background work when the shell ends. A feature whose record
// would otherwise be a field of AppState keeps it here.

#include <memory>
#include <typeindex>

namespace tolvarine::client::app {

struct AppState;

namespace detail {
std::shared_ptr<void>& state_record_slot(const AppState& state, std::type_index type);
}

template <class T>
T& state_record(const AppState& state) {
  std::shared_ptr<void>& slot = detail::state_record_slot(state, typeid(T));
  if (!slot) slot = std::make_shared<T>();
  return *static_cast<T*>(slot.get());
}

// Drops every record kept for the state.
void drop_state_records(const AppState& state);

}  // namespace tolvarine::client::app
