#pragma once
// Leaving a lesson room keeps the lesson: the room's score and the marks
// made in it are saved as a local score in the "lessons" folder beside the
// settings file, and stay open. When the copy cannot be saved the user stays
// in the room and is asked: try again, leave without a copy, or stay.

#include <filesystem>
#include <optional>
#include <string>

#include "tolvarine/client/toolkit/context.hpp"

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
// The lesson's record, kept with the document of the lesson's room (a new
// document starts without one).
struct LessonState {
  std::optional<LessonSession> lesson;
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
// Leaves the lesson room, keeping its copy; true when the room was left.
// A copy that could not be saved leaves the room open and sets
// `copy_error` (and the status line).
bool leave_lesson_room(app::AppState& state);
// The user's choice after a failed copy: the room is left, nothing kept.
void leave_lesson_without_copy(app::AppState& state);
// The window of a failed lesson copy (modal while `copy_error` is set).
void lesson_copy_window(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::rooms
