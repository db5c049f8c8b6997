#pragma once
// The roster's service calls: each runs on a thread of its own and leaves
// its answer for the next frame, which writes it into the roster.

#include <cstdint>

#include "tolvarine/client/app/state.hpp"

namespace tolvarine::client::lessons {

// Asks for the teacher's students while signed in: once for each session,
// or again when `again` (a list that failed to load). Another session's
// students are forgotten first.
void request_roster(app::AppState& state, bool again = false);
// Writes the answers that came back into the roster.
void take_roster_results(app::AppState& state);
// "Create & Copy Link": the inputs checked (a failure in the status line, the
// inputs kept), then the new student sent. Nothing while signed out.
void create_roster_student(app::AppState& state);
// The student's lessons, fetched; nothing while signed out.
void open_roster_student(app::AppState& state, std::int64_t student_id);

}  // namespace tolvarine::client::lessons
