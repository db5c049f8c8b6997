#pragma once
// The rehearsal recap of a lesson the user hosts in a room: the question
// before its score closes ("Send rehearsal recap before closing?") and the
// recap window, where the recap is edited, previewed and e-mailed, saved as
// a PDF snapshot or copied.

#include <cstddef>
#include <optional>
#include <vector>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/account/records.hpp"
#include "tolvarine/core/room/lesson_recap.hpp"

namespace tolvarine::client::lessons {

inline constexpr const char* kRecapPromptId = "recap_close_prompt";
inline constexpr const char* kRecapWindowId = "lesson_recap";
inline constexpr const char* kSendRecap = "Send Recap";
inline constexpr const char* kJustLeave = "Just Leave";

// The open score is a room the user hosts.
bool hosts_room(const app::AppState& state);
// Keeps the hosted lesson in step with the document: a room the user hosts
// starts one (its time and the marks it found), anything else ends it.
void follow_hosted_lesson(app::AppState& state);
// The marks made since the hosted lesson began (0 without one).
std::size_t recap_has_content(const app::AppState& state);

// Closing a hosted lesson's score: asks first (once) when the user is
// signed in and marks were made since the lesson began; else closes.
void close_lesson_score(app::AppState& state, toolkit::Context& context);
// Opens the recap window for the hosted room; nothing outside one.
void lesson_recap_panel(app::AppState& state, bool from_close_prompt);
// The recap's text for the state's scope and recipient.
core::LessonRecap build_lesson_recap(app::AppState& state, const core::LessonRecapState& recap);

// What the recap window returns for the frame.
enum class RecapActionKind { PickMusician, Send, ExportPdf, CopyTextAndLink, Cancel, SetWholeScore };
struct RecapAction {
  RecapActionKind kind = RecapActionKind::Cancel;
  std::optional<std::int64_t> musician;
  bool whole_score = false;
};
// The question's answer: send (true) or leave (false); none while asked.
std::optional<bool> recap_close_prompt(toolkit::Context& context);
std::optional<RecapAction> lesson_recap_dialog(toolkit::Context& context, core::LessonRecapState& recap,
                                               const std::vector<core::RosterStudent>& students,
                                               const std::string& preview);
// The question and the window with what their answers do.
void recap_windows(app::AppState& state, toolkit::Context& context);

inline constexpr std::string_view kNothingToReplay = "Nothing was marked in that rehearsal to replay.";
// Once the room of a practise link with a rehearsal's window is joined and
// its pages are known: the timeline replays the marks of that rehearsal,
// tried every 250 ms while the room's marks come in, given up after 10 s.
void lesson_replay_stage(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::lessons
