#pragma once
// A student's side of the teacher's join link: the link is resolved with the
// service (the lesson's room is then joined), and once the lesson's room is
// left the window "Access your marked score at home" offers the free student
// pass, claimed by e-mail.

#include <cstdint>
#include <optional>
#include <string_view>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/core/account/student_access.hpp"

namespace tolvarine::client::lessons {

inline constexpr const char* kStudentPassTitle = "Access your marked score at home";
inline constexpr const char* kStudentPassIntro =
    "Want to access this marked score and your teacher's audio pins while practicing at home? Enter an email to "
    "create your free student pass.";
inline constexpr const char* kStudentPassHint = "Enter your email address";
inline constexpr const char* kStudentPassButton = "Get Free Student Pass";
inline constexpr const char* kStudentPassBusy = "Creating\u2026";
inline constexpr const char* kStudentPassLater = "Not Now / Practice Offline";
inline constexpr const char* kStudentPassBack = "Back to my score";

// A link handed to the program: a lesson link's token is resolved on a
// thread of its own (once while it is in flight); a room code is handed on
// to be joined in the next frame; anything else is ignored.
void open_lesson_link(app::AppState& state, toolkit::Context& context, std::string_view link);

// The window's answer for one frame.
enum class StudentPassAnswer : std::uint8_t { Claim = 0, Close = 1, Nothing = 2 };
StudentPassAnswer student_pass_window(toolkit::Context& context, core::StudentPassPrompt& prompt);

// Each frame: the calls' answers (a resolved link's room code joined, its
// lesson kept for the rooms to enter) and the end of the lesson's room,
// which offers the pass.
void follow_student_access(app::AppState& state, toolkit::Context& context);
// The lesson a resolved link led to, taken (once).
std::optional<core::LessonInvitation> take_lesson_to_join(app::AppState& state);
// The pass's window while it is offered, and its answer carried out.
void student_pass_window_row(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::lessons
