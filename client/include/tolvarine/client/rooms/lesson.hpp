#pragma once
// Leaving a lesson room keeps the lesson: the room's score and the marks
// made in it are saved as a local score in the "lessons" folder beside the
// settings file, and stay open. When the copy cannot be saved the user stays
// in the room and is asked: try again, leave without a copy, or stay.

#include <filesystem>
#include <optional>
#include <string>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/account/student_access.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::rooms {

inline constexpr const char* kLessonCopyWindowId = "lesson_copy";
inline constexpr const char* kLessonCopyTryAgain = "Try Again";
inline constexpr const char* kLessonCopyLeave = "Leave Without a Copy";
inline constexpr const char* kLessonCopyStay = "Stay in the Lesson";

// The lesson the user takes as a student: its room, the teacher's name
// (which names the kept copy) and its title.
struct LessonSession {
  std::string room_code;
  std::string host_name;
  std::optional<std::string> title;
};
// A student's guest pass into the lesson, without an account: the name the
// student goes by in the room, the link's slug and the guest token, which
// the service takes in place of an account's token.
struct GuestPass {
  std::string student_name;
  std::string slug;
  std::string guest_token;
};
// The lesson's record, kept with the document of the lesson's room (a new
// document starts without one).
struct LessonState {
  std::optional<LessonSession> lesson;
  std::optional<GuestPass> guest;
  // The service ended the lesson's room (an error, or the session ended):
  // it was left as the user leaving does, once.
  bool ended_by_service = false;
  bool ended = false;  // the last lesson was kept as a local score
  // Why the lesson's copy could not be kept: the lesson room stays open, and
  // the lesson copy window asks, until the user chooses.
  std::optional<std::string> copy_error;
};
LessonState& lesson_state(app::AppState& state);
const LessonState* find_lesson_state(const app::AppState& state);
bool lesson_copy_asks(const app::AppState& state);

// "lessons" in the folder of the settings file ("." when it has none).
std::filesystem::path lessons_folder(const app::AppState& state);
// True in the room of the lesson in progress.
bool in_lesson_room(const app::AppState& state);
// Enters the lesson a teacher's link led to. Signed in, its room is joined
// as any room is; signed out, as the lesson's guest: the guest token goes in
// the first message in place of an account's, the student's name stands for
// the user in the room, and the service hears that the guest came. Either
// way the lesson is kept, so that leaving its room keeps its copy.
void join_lesson_room(app::AppState& state, toolkit::Context& context, const core::LessonInvitation& lesson);
// The student's name in the lesson's room while it is taken as a guest
// (nobody signed in); none otherwise.
std::optional<std::string> lesson_guest_name(const app::AppState& state);
// Leaves the lesson room, keeping its copy; true when the room was left.
// A copy that could not be saved leaves the room open and sets
// `copy_error` (and the status line). A guest's session is reported to the
// service as ended, with the title and how much was marked.
bool leave_lesson_room(app::AppState& state);
// After the pump: a lesson's room that the service ended is left as the
// user leaving it does (its copy kept, or the question when it cannot be).
void follow_lesson_end(app::AppState& state);
// The user's choice after a failed copy: the room is left, nothing kept.
void leave_lesson_without_copy(app::AppState& state);
// The window of a failed lesson copy (modal while `copy_error` is set).
void lesson_copy_window(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::rooms
