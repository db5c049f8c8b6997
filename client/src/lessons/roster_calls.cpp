/*
 * Lists, creates and opens students through calls that each run on a detached thread and leave
 * their answer in a shared queue. The request functions run on the caller's thread: they take the
 * session's access, copy what the call needs and return without waiting, and they start nothing
 * when there is no access. take_roster_results later empties the queue and applies the answers to
 * the roster, so the workers never touch AppState.
 */
#include "tolvarine/client/lessons/roster_calls.hpp"

#include <thread>
#include <utility>

#include "tolvarine/client/account/service_access.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/lessons/state.hpp"

namespace tolvarine::client::lessons {
namespace {

// Runs `call` with the session's access on a thread of its own and queues
// its answer.
template <class Call>
void start(std::shared_ptr<RosterReplies> replies, account::ServiceAccess access, Call call) {
  std::thread([replies = std::move(replies), access = std::move(access), call = std::move(call)]() mutable {
    // Declared before the lock, so it is destroyed after it: by the time its destructor runs, the
    // answer is queued and the mutex is free.
    const toolkit::WakeWhenDone woken(access.wake);
    core::RosterResult result = call(*access.transport, access.base, access.token);
    std::lock_guard lock(replies->mutex);
    replies->results.push_back(std::move(result));
  }).detach();
}

}  // namespace

void request_roster(app::AppState& state, bool again) {
  LessonsState& lessons = lessons_state(state);
  const std::optional<std::string> token = account::session_token(state);
  // Another account's students (or none once signed out) are not shown.
  if (lessons.roster_asked_with && lessons.roster_asked_with != token) {
    lessons.roster.students.reset();
    lessons.roster.selected_student.reset();
    lessons.roster.qr_link.reset();
    core::drop_roster_lists_asked(lessons.roster);
    lessons.roster_asked_with.reset();
  }
  if (!token) return;
  // Repeated calls with the same token stop here unless `again` is set, while a changed token was
  // cleared above and goes on to ask.
  if (!again && lessons.roster_asked_with == token) return;
  std::optional<account::ServiceAccess> access = account::service_access(state);
  if (!access) return;
  // Noted only once access is there. Noting it earlier would make the check above block later
  // tries although no call was ever started.
  lessons.roster_asked_with = token;
  const std::uint64_t asked = core::ask_for_roster_list(lessons.roster);
  start(lessons.roster_replies, std::move(*access),
        [asked](core::HttpTransport& t, const std::string& base, const std::string& tok) -> core::RosterResult {
          return core::roster::StudentsListed{core::list_students(t, base, tok), asked};
        });
}

void take_roster_results(app::AppState& state) {
  if (!app::record_of<std::shared_ptr<lessons::LessonsState>>(state)) return;
  LessonsState& lessons = *app::record_of<std::shared_ptr<lessons::LessonsState>>(state);
  std::vector<core::RosterResult> results;
  {
    // The swap keeps the lock short. An answer that comes in during the apply loop waits for the
    // next call.
    std::lock_guard lock(lessons.roster_replies->mutex);
    results.swap(lessons.roster_replies->results);
  }
  for (auto& r : results) core::apply_roster_result(lessons.roster, std::move(r));
}

void create_roster_student(app::AppState& state) {
  std::optional<account::ServiceAccess> access = account::service_access(state);
  if (!access) return;
  LessonsState& lessons = lessons_state(state);
  core::RosterState& roster = lessons.roster;
  auto code = core::validate_new_student(roster.name_input, roster.room_code_input);
  if (!code) {
    roster.status_message = std::move(code).error();
    return;
  }
  roster.status_message.reset();
  // The call owns copies of the inputs, so edits made while it runs neither race with it nor
  // change what it sends.
  start(lessons.roster_replies, std::move(*access),
        [name = roster.name_input, note = roster.note_input, code = std::move(*code)](
            core::HttpTransport& t, const std::string& base, const std::string& token) -> core::RosterResult {
          return core::roster::StudentCreated{core::create_student(t, base, token, name, note, code)};
        });
}

void open_roster_student(app::AppState& state, std::int64_t student_id) {
  std::optional<account::ServiceAccess> access = account::service_access(state);
  if (!access) return;
  start(lessons_state(state).roster_replies, std::move(*access),
        [student_id](core::HttpTransport& t, const std::string& base, const std::string& token) -> core::RosterResult {
          return core::roster::StudentScoresListed{core::student_detail(t, base, token, student_id)};
        });
}

}  // namespace tolvarine::client::lessons
