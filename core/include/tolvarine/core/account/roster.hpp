#pragma once
// A teacher's roster of students: the record the roster window edits, the
// service's answers written into it, the filter over the students and the
// texts the window shows, and the roster calls.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/account/http.hpp"
#include "tolvarine/core/account/list_requests.hpp"
#include "tolvarine/core/account/records.hpp"

namespace tolvarine::core {

// What the roster's screens ask for, one a frame: a student made from the
// form, a join link copied, a student's folder opened, back to the list,
// and the student's room joined for the lesson.
namespace roster_action {
struct CreateStudent {
  friend bool operator==(const CreateStudent&, const CreateStudent&) = default;
};
struct CopyLink {
  std::string link;
  friend bool operator==(const CopyLink&, const CopyLink&) = default;
};
struct OpenStudent {
  std::int64_t id = 0;
  friend bool operator==(const OpenStudent&, const OpenStudent&) = default;
};
struct BackToRoster {
  friend bool operator==(const BackToRoster&, const BackToRoster&) = default;
};
struct ResumeLesson {
  std::string room_code;
  friend bool operator==(const ResumeLesson&, const ResumeLesson&) = default;
};
}  // namespace roster_action
using RosterAction = std::variant<roster_action::CreateStudent, roster_action::CopyLink, roster_action::OpenStudent,
                                  roster_action::BackToRoster, roster_action::ResumeLesson>;

struct RosterState {
  std::string name_input;
  std::string note_input;
  std::string room_code_input;
  bool form_open = false;
  std::string filter_input;
  std::string room_search_input;
  std::optional<std::vector<RosterStudent>> students;  // absent until the list arrives
  // The list requests: an older answer never replaces a newer list, nor
  // the students created since it was asked, nor (after a change of
  // account) shows another account's students.
  ListRequests lists;
  std::optional<std::string> status_message;
  std::optional<StudentFolder> selected_student;
  std::optional<std::string> qr_link;
  bool window_open = false;
};

// The answers of the roster calls, as the worker threads send them.
namespace roster {
struct StudentsListed {
  Result<std::vector<RosterStudent>, std::string> outcome;
  std::uint64_t asked = 0;  // the request's number (from ask_for_roster_list)
};
struct StudentCreated {
  Result<RosterStudent, std::string> outcome;
};
struct StudentScoresListed {
  Result<StudentFolder, std::string> outcome;
};
}  // namespace roster
using RosterResult = std::variant<roster::StudentsListed, roster::StudentCreated, roster::StudentScoresListed>;

// A list replaces the students, unless it answers an older request than the
// newest answered (or one from before a student was created or the list was
// let go); a new student goes to the top of the list with "Link ready for
// <name>." and the form cleared; a detail replaces the selected student. A
// failure becomes the status message and changes nothing else.
void apply_roster_result(RosterState& state, RosterResult result);
// The number of a new list request; the answers of those asked before it
// are still taken until its own arrives.
std::uint64_t ask_for_roster_list(RosterState& state);
// The answers of every list asked so far are dropped (the account changed).
void drop_roster_lists_asked(RosterState& state);

// "Sam (violin)", or the name alone when the note is blank.
std::string student_title(const RosterStudent& student);
// "1 teacher voice note", "0 teacher voice notes".
std::string voice_note_count(std::int64_t n);
// "1 lesson", "3 lessons".
std::string lesson_count(std::int64_t n);
// "2026-03-01  Suite  · 4 marks · 1 teacher voice note".
std::string lesson_line(const LessonRecord& lesson);

// One of the teacher's own rooms, as the filter and the room picker see it.
struct OwnRoom {
  std::string code;
  std::string name;
};
// One of the teacher's own rooms as the add-student form's picker lists it.
struct OwnedRoomEntry {
  std::string code;
  std::optional<std::string> name;
  std::vector<std::string> tags;
  std::int64_t created_s = 0;  // seconds since the epoch
};
// The students the filter keeps, in list order: the trimmed filter, in any
// case, found in the name, note, last score title or room code, or in the
// name of the teacher's own room with the student's code.
std::vector<const RosterStudent*> matching_students(const std::vector<RosterStudent>& students, std::string_view filter,
                                                    const std::vector<OwnRoom>& own_rooms);

// Whether the room picker's search finds the room: the trimmed query, in
// any case (an empty one finds every room), in its name, its code, its
// creation day as "Today", "Yesterday", "3 days ago" or "May 1, 2024", the
// same day as "2024-05-01" (UTC), or one of its tags.
bool owned_room_matches(const OwnedRoomEntry& room, std::string_view query, std::int64_t now_s);

// The room code of a new student: ASCII letters and digits kept (letters in
// upper case, at most 16), or "Enter the student's name." / "Pick a room
// for this student.".
Result<std::string, std::string> validate_new_student(std::string_view student_name, std::string_view room_code);
// "Today", "Yesterday", "3 days ago", or the UTC date "Mar 5, 2025".
std::string relative_day_label(std::int64_t time_s, std::int64_t now_s);

// GET "/api/teacher/students".
Result<std::vector<RosterStudent>, std::string> list_students(HttpTransport& transport, std::string_view base_url,
                                                              std::string_view token);
// POST "/api/teacher/students" {"student_name", "note", "room_code"}.
Result<RosterStudent, std::string> create_student(HttpTransport& transport, std::string_view base_url,
                                                  std::string_view token, std::string_view student_name,
                                                  std::string_view note, std::string_view room_code);
// GET "/api/teacher/students/<id>/scores".
Result<StudentFolder, std::string> student_detail(HttpTransport& transport, std::string_view base_url,
                                                  std::string_view token, std::int64_t student_id);

}  // namespace tolvarine::core
