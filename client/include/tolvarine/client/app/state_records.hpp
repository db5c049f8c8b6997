#pragma once
// The application state by its records: code that is handed the whole state
// but reads only a record or two of it includes those records and this, not
// the state with every feature's record in it.

#include <string>

namespace tolvarine::client::app {

struct AppState;

// The state's one record of type `Record` (its document, its settings, a
// feature's state record, ...).
template <class Record>
Record& record_of(AppState& state);
template <class Record>
const Record& record_of(const AppState& state);

// Replaces the status line and stamps its time.
void set_status_text(AppState& state, std::string text);

}  // namespace tolvarine::client::app
