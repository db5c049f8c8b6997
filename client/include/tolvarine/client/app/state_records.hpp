#pragma once
// The application state by its records. The state itself holds the core of
// the program (the settings, the open document, the shell's record); every
// feature's record sits in the state's record store, put there by the
// program when it makes a state (program/state_records.cpp) and reached by
// its type: code that is handed the whole state includes the records it
// reads and this, never the feature list.

#include <cstddef>
#include <string>

namespace tolvarine::core {
struct LoadedSettings;
}

namespace tolvarine::client::app {

struct AppState;
struct DocumentRecord;
struct ShellRecord;

namespace detail {
// A number of its own for each record type, taken on the type's first use.
std::size_t new_record_slot();
template <class Record>
std::size_t record_slot() {
  static const std::size_t slot = new_record_slot();
  return slot;
}
// The record in that slot of the state's store; stops the program with a
// message naming the slot when the state was made without it.
void* record_at(const AppState& state, std::size_t slot);
}  // namespace detail

// The state's one record of type `Record` (its document, its settings, a
// feature's state record, ...).
template <class Record>
Record& record_of(AppState& state) {
  return *static_cast<Record*>(detail::record_at(state, detail::record_slot<Record>()));
}
template <class Record>
const Record& record_of(const AppState& state) {
  return *static_cast<const Record*>(detail::record_at(state, detail::record_slot<Record>()));
}

// The core's own records, which the state holds itself.
template <>
core::LoadedSettings& record_of<core::LoadedSettings>(AppState& state);
template <>
const core::LoadedSettings& record_of<core::LoadedSettings>(const AppState& state);
template <>
DocumentRecord& record_of<DocumentRecord>(AppState& state);
template <>
const DocumentRecord& record_of<DocumentRecord>(const AppState& state);
template <>
ShellRecord& record_of<ShellRecord>(AppState& state);
template <>
const ShellRecord& record_of<ShellRecord>(const AppState& state);

// Replaces the status line and stamps its time.
void set_status_text(AppState& state, std::string text);

}  // namespace tolvarine::client::app
