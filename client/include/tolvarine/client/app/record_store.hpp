#pragma once
// The features' records of one application state, each of its own type:
// made by the program when it makes the state, destroyed in the reverse
// order, reached through `record_of` (state_records.hpp).

#include <cstddef>
#include <utility>
#include <vector>

#include "tolvarine/client/app/state_records.hpp"

namespace tolvarine::client::app {

class RecordStore {
 public:
  RecordStore() = default;
  RecordStore(const RecordStore&) = delete;
  RecordStore& operator=(const RecordStore&) = delete;
  RecordStore(RecordStore&& other) noexcept;
  RecordStore& operator=(RecordStore&& other) noexcept;
  ~RecordStore();

  // Makes the store's record of this type (once for each type).
  template <class Record, class... Args>
  Record& add(Args&&... args) {
    auto* record = new Record(std::forward<Args>(args)...);
    put(detail::record_slot<Record>(), record, [](void* r) { delete static_cast<Record*>(r); });
    return *record;
  }

  // The record in the slot, or null.
  void* find(std::size_t slot) const { return slot < slots_.size() ? slots_[slot] : nullptr; }

 private:
  void put(std::size_t slot, void* record, void (*destroy)(void*));
  void clear();

  std::vector<void*> slots_;
  // In the order they were made.
  std::vector<std::pair<void*, void (*)(void*)>> made_;
};

}  // namespace tolvarine::client::app
