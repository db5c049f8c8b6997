// The roster's record as the service's answers change it, its filter and
// its texts.
#include "tolvarine/core/account/roster.hpp"

#include <gtest/gtest.h>

namespace tolvarine::core {
namespace {

RosterStudent student(std::int64_t id, std::string name, std::string note = "", std::string room = "ROOM1") {
  RosterStudent s;
  s.id = id;
  s.student_name = std::move(name);
  s.note = std::move(note);
  s.room_code = std::move(room);
  return s;
}

TEST(Roster, AnswersChangeTheRecord) {
  RosterState s;
  // A failed list keeps the list absent and says why.
  apply_roster_result(s, roster::StudentsListed{tl::unexpected(std::string("Sign in again."))});
  EXPECT_FALSE(s.students);
  EXPECT_EQ(s.status_message, "Sign in again.");
  apply_roster_result(s, roster::StudentsListed{std::vector{student(1, "Ana"), student(2, "Ben")}});
  ASSERT_TRUE(s.students);
  EXPECT_EQ(s.students->size(), 2u);
  // A new student goes to the top, the form is cleared.
  s.name_input = "Cy";
  s.note_input = "flute";
  s.room_code_input = "ROOM9";
  s.form_open = true;
  s.qr_link = "https://example.test/join/x";
  apply_roster_result(s, roster::StudentCreated{student(3, "Cy", "flute", "ROOM9")});
  EXPECT_EQ(s.students->front().student_name, "Cy");
  EXPECT_EQ(s.status_message, "Link ready for Cy.");
  EXPECT_TRUE(s.name_input.empty() && s.note_input.empty() && s.room_code_input.empty());
  EXPECT_FALSE(s.form_open);
  EXPECT_FALSE(s.qr_link);
  // A failed create keeps the form and the list.
  s.name_input = "Dee";
  apply_roster_result(s, roster::StudentCreated{tl::unexpected(std::string("That name is taken."))});
  EXPECT_EQ(s.name_input, "Dee");
  EXPECT_EQ(s.students->size(), 3u);
  EXPECT_EQ(s.status_message, "That name is taken.");
  // A failed list later keeps the list on screen.
  apply_roster_result(s, roster::StudentsListed{tl::unexpected(std::string("offline"))});
  EXPECT_EQ(s.students->size(), 3u);
  apply_roster_result(s, roster::StudentScoresListed{StudentFolder{student(1, "Ana"), {}}});
  ASSERT_TRUE(s.selected_student);
  EXPECT_EQ(s.selected_student->student.student_name, "Ana");
}

// Each list call has a thread of its own: its answers come back in any
// order, and an older request's never undoes what a newer one, a student
// created since or a change of account brought.
TEST(Roster, AListAnsweredLateChangesNothingNewer) {
  RosterState s;
  const auto size = [&] { return s.students ? s.students->size() : 0u; };
  const std::uint64_t first = ask_for_roster_list(s), second = ask_for_roster_list(s);
  apply_roster_result(s, roster::StudentsListed{std::vector{student(1, "Ana"), student(2, "Ben")}, second});
  apply_roster_result(s, roster::StudentsListed{std::vector<RosterStudent>{}, first});
  EXPECT_EQ(size(), 2u) << "the older, empty list came last";
  // In order, each list is shown as it comes.
  const std::uint64_t third = ask_for_roster_list(s), fourth = ask_for_roster_list(s);
  apply_roster_result(s, roster::StudentsListed{std::vector{student(1, "Ana")}, third});
  EXPECT_EQ(size(), 1u);
  apply_roster_result(
      s, roster::StudentsListed{std::vector{student(1, "Ana"), student(2, "Ben"), student(3, "Cy")}, fourth});
  EXPECT_EQ(size(), 3u);
  // A list asked before a student was created comes after it.
  const std::uint64_t before = ask_for_roster_list(s);
  apply_roster_result(s, roster::StudentCreated{student(4, "Dee")});
  apply_roster_result(s, roster::StudentsListed{std::vector{student(1, "Ana")}, before});
  ASSERT_EQ(size(), 4u);
  EXPECT_EQ(s.students->front().student_name, "Dee");
  // The account changed while a list of the other one was asked for.
  const std::uint64_t other_account = ask_for_roster_list(s);
  s.students.reset();
  drop_roster_lists_asked(s);
  apply_roster_result(s, roster::StudentsListed{std::vector{student(9, "Zed")}, other_account});
  EXPECT_FALSE(s.students) << "another account's students";
  apply_roster_result(s, roster::StudentsListed{std::vector{student(5, "Eve")}, ask_for_roster_list(s)});
  EXPECT_EQ(size(), 1u);
}

TEST(Roster, TheFilterAndTheTexts) {
  std::vector<RosterStudent> list{student(1, "Ana", "Violin", "ROOMA"), student(2, "Ben", "", "ROOMB"),
                                  student(3, "Cy", "", "ROOMC")};
  list[1].last_score_title = "Bach Partita";
  const std::vector<OwnRoom> rooms{{"ROOMC", "Tuesday Flute"}};
  const struct {
    const char* filter;
    std::vector<std::int64_t> ids;
  } cases[] = {{"", {1, 2, 3}}, {"   ", {1, 2, 3}}, {"VIOLIN", {1}}, {"partita", {2}},
               {"roomb", {2}},  {"tuesday", {3}},   {"zz", {}}};
  for (const auto& c : cases) {
    std::vector<std::int64_t> ids;
    for (const auto* s : matching_students(list, c.filter, rooms)) ids.push_back(s->id);
    EXPECT_EQ(ids, c.ids) << c.filter;
  }
  EXPECT_EQ(student_title(list[0]), "Ana (Violin)");
  EXPECT_EQ(student_title(student(4, "Dee", "  ")), "Dee");
  EXPECT_EQ(voice_note_count(0), "0 teacher voice notes");
  EXPECT_EQ(voice_note_count(1), "1 teacher voice note");
  EXPECT_EQ(lesson_count(1), "1 lesson");
  EXPECT_EQ(lesson_count(3), "3 lessons");
  LessonRecord lesson;
  lesson.score_title = "Suite";
  lesson.annotations_count = 4;
  lesson.audio_pins_count = 1;
  EXPECT_EQ(lesson_line(lesson), "  Suite  · 4 marks · 1 teacher voice note");
  lesson.started_at = "2026-03-01T10:00:00Z";
  EXPECT_EQ(lesson_line(lesson), "2026-03-01  Suite  · 4 marks · 1 teacher voice note");
  lesson.started_at = "2026-03";
  EXPECT_EQ(lesson_line(lesson), "  Suite  · 4 marks · 1 teacher voice note");
}

TEST(Roster, ANewStudentsRoomAndTheRoomDates) {
  EXPECT_EQ(validate_new_student("  ", "ROOM42").error(), "Enter the student's name.");
  const struct {
    const char* typed;
    const char* code;
  } codes[] = {{"room-42x", "ROOM42X"}, {" abc 123 ", "ABC123"}, {"ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOP"}};
  for (const auto& c : codes) EXPECT_EQ(validate_new_student("Sam", c.typed).value_or("?"), c.code) << c.typed;
  for (const char* typed : {"", "ab-12", "../../x"})
    EXPECT_EQ(validate_new_student("Sam", typed).error(), "Pick a room for this student.") << typed;
  const std::int64_t now = 1741176000;  // 2025-03-05 12:00 UTC
  const struct {
    std::int64_t at;
    const char* label;
  } days[] = {{now, "Today"},
              {now + 500, "Today"},
              {now - 86400, "Yesterday"},
              {now - 3 * 86400, "3 days ago"},
              {now - 7 * 86400, "Feb 26, 2025"},
              {now - 400 * 86400, "Jan 30, 2024"}};
  for (const auto& d : days) EXPECT_EQ(relative_day_label(d.at, now), d.label) << d.at;
}

// The room picker's search: name, code, the creation day as the list shows
// it and as a date, and the tags, trimmed and in any case.
TEST(Roster, TheRoomPickerFindsRoomsByNameCodeDayAndTag) {
  const std::int64_t now = 1741176000;        // 2025-03-05 12:00 UTC
  const std::int64_t may_first = 1714564800;  // 2024-05-01 12:00 UTC
  const OwnedRoomEntry yesterday{"ROOMA", std::nullopt, {"rehearsal"}, now - 30 * 3600};
  const OwnedRoomEntry three_days{"ROOMB", "Suite", {}, now - 3 * 86400};
  const OwnedRoomEntry in_may{"ROOMC", "\u00c9tude", {}, may_first};
  const OwnedRoomEntry future{"ROOMD", std::nullopt, {}, now + 86400};
  const struct {
    const OwnedRoomEntry& room;
    const char* query;
    bool found;
  } cases[] = {
      {yesterday, "yesterday", true}, {yesterday, "YESTERDAY", true}, {yesterday, "  Rehearsal ", true},
      {yesterday, "rooma", true},     {yesterday, "", true},          {yesterday, "   ", true},
      {yesterday, "suite", false},    {three_days, "3 days", true},   {three_days, "days", true},
      {three_days, "sui", true},      {in_may, "2024-05", true},      {in_may, "may 1", true},
      {in_may, "\u00e9tude", true},   {in_may, "2025", false},        {future, "today", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(owned_room_matches(c.room, c.query, now), c.found) << c.room.code << " '" << c.query << "'";
}

}  // namespace
}  // namespace tolvarine::core
