/*
 * Keeps records for an AppState outside the object itself, in one table keyed by the state's
 * address and the record's type. They stay until drop_state_records, which must run before another
 * state can take the same address.
 */
#include "tolvarine/client/app/state_records.hpp"

#include <map>
#include <mutex>

namespace tolvarine::client::app {

namespace {

struct Records {
  std::mutex lock;
  std::map<const AppState*, std::map<std::type_index, std::shared_ptr<void>>> by_state;
};

Records& records() {
  // Never freed, so the table still exists while static objects are destroyed at exit.
  static auto* all = new Records();
  return *all;
}

}  // namespace

std::shared_ptr<void>& detail::state_record_slot(const AppState& state, std::type_index type) {
  std::lock_guard guard(records().lock);
  // The reference outlives the lock, since adding to a std::map does not move its nodes; it ends
  // with drop_state_records.
  return records().by_state[&state][type];
}

void drop_state_records(const AppState& state) {
  std::map<std::type_index, std::shared_ptr<void>> dropped;
  {
    std::lock_guard guard(records().lock);
    auto it = records().by_state.find(&state);
    if (it == records().by_state.end()) return;
    dropped = std::move(it->second);
    records().by_state.erase(it);
  }
  // The records end outside the lock: one may wait for its own work.
}

}  // namespace tolvarine::client::app
