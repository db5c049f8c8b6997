/*
 * Runs a teacher's student list: it fetches and creates records over HTTP, folds the replies into
 * a RosterState, and builds the labels and filters used to show them. The request functions touch
 * no state; they return a value or an error string, and apply_roster_result carries such outcomes
 * into the state. List requests are numbered through state.lists, so ask_for_roster_list comes
 * first and its number has to return with the reply.
 */
#include "tolvarine/core/account/roster.hpp"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "tolvarine/base/json_writer.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/account/account_calls.hpp"
#include "tolvarine/core/account/authorised.hpp"

namespace tolvarine::core {

// Apart from the list number, a failed outcome changes only status_message, so the students, the
// open form and its typed text survive for another try.
void apply_roster_result(RosterState& state, RosterResult result) {
  std::visit(
      [&](auto& r) {
        using R = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<R, roster::StudentsListed>) {
          // This runs before the outcome is looked at, so a refused list reply, even a failed one,
          // can neither replace the students nor put up its error.
          if (!state.lists.take(r.asked)) return;
        }
        if (!r.outcome) {
          state.status_message = std::move(r.outcome).error();
          return;
        }
        if constexpr (std::is_same_v<R, roster::StudentsListed>) {
          state.students = std::move(*r.outcome);
        } else if constexpr (std::is_same_v<R, roster::StudentCreated>) {
          // The name is read here because the record is moved into the list further down and must
          // not be read after that.
          state.status_message = "Link ready for " + r.outcome->student_name + ".";
          state.name_input.clear();
          state.note_input.clear();
          state.room_code_input.clear();
          state.form_open = false;
          state.qr_link.reset();
          if (!state.students) state.students.emplace();
          state.students->insert(state.students->begin(), std::move(*r.outcome));
          // A list asked before may not hold the new student yet.
          drop_roster_lists_asked(state);
        } else {
          state.selected_student = std::move(*r.outcome);
        }
      },
      result);
}

std::uint64_t ask_for_roster_list(RosterState& state) { return state.lists.ask(); }

void drop_roster_lists_asked(RosterState& state) { state.lists.drop_all(); }

std::string student_title(const RosterStudent& student) {
  if (base::is_blank(student.note)) return student.student_name;
  return student.student_name + " (" + student.note + ")";
}

std::string voice_note_count(std::int64_t n) {
  return n == 1 ? std::string("1 teacher voice note") : std::to_string(n) + " teacher voice notes";
}

std::string lesson_count(std::int64_t n) { return n == 1 ? std::string("1 lesson") : std::to_string(n) + " lessons"; }

// Takes the first ten bytes of started_at as the date, so "2024-05-01T10:00" gives "2024-05-01". A
// shorter text, or a cut that would split a UTF-8 character, leaves the date empty and the line
// then starts with the two spaces.
std::string lesson_line(const LessonRecord& lesson) {
  std::string date;
  if (lesson.started_at && lesson.started_at->size() >= 10) {
    const std::string_view head(*lesson.started_at);
    // Only whole characters: the eleventh byte must start one.
    if (head.size() == 10 || (static_cast<unsigned char>(head[10]) & 0xC0) != 0x80) date = head.substr(0, 10);
  }
  return date + "  " + lesson.score_title + "  \u00b7 " + std::to_string(lesson.annotations_count) + " marks \u00b7 " +
         voice_note_count(lesson.audio_pins_count);
}

// The returned pointers lead into students, so they hold only until that vector is changed or
// destroyed. A filter that is blank after trimming keeps everybody, in the same order.
std::vector<const RosterStudent*> matching_students(const std::vector<RosterStudent>& students, std::string_view filter,
                                                    const std::vector<OwnRoom>& own_rooms) {
  const std::string f = base::to_lower(base::trim(filter));
  std::vector<const RosterStudent*> out;
  auto has = [&](std::string_view text) { return base::to_lower(text).find(f) != std::string::npos; };
  for (const auto& s : students) {
    bool match = f.empty() || has(s.student_name) || has(s.note) || has(s.last_score_title.value_or("")) ||
                 has(s.room_code);
    // The teacher's own name for a room counts too: if the room with this student's code is named
    // "Blue", the filter "blu" finds the student although the record holds only the code.
    for (const auto& room : own_rooms)
      if (!match && room.code == s.room_code && has(room.name)) match = true;
    if (match) out.push_back(&s);
  }
  return out;
}

// On success this returns the cleaned room code, not the name. ASCII letters are raised to
// capitals, anything but ASCII letters and digits is dropped, and at most 16 characters are kept,
// so "ab-12 c" becomes "AB12C" before the syntax check.
Result<std::string, std::string> validate_new_student(std::string_view student_name, std::string_view room_code) {
  if (base::is_blank(student_name)) return tl::unexpected(std::string("Enter the student's name."));
  std::string code;
  for (char c : room_code) {
    if (code.size() == 16) break;
    if (c >= 'a' && c <= 'z') code += static_cast<char>(c - 'a' + 'A');
    else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) code += c;
  }
  if (!is_room_code_syntax(code)) return tl::unexpected(std::string("Pick a room for this student."));
  return code;
}

// Counts full spans of 86400 seconds, not calendar days: 90000 seconds ago gives 1 and reads
// "Yesterday", 604799 reads "6 days ago", and from 604800 on the UTC date is shown. A time later
// than now_s reads "Today".
std::string relative_day_label(std::int64_t time_s, std::int64_t now_s) {
  const std::int64_t d = now_s < time_s ? 0 : now_s - time_s;
  const std::int64_t days = d / 86400;
  if (days == 0) return "Today";
  if (days == 1) return "Yesterday";
  if (d < 604800) return std::to_string(days) + " days ago";
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t t = static_cast<std::time_t>(time_s);
  std::tm utc{};
  if (!::gmtime_r(&t, &utc)) return {};
  return std::string(kMonths[utc.tm_mon]) + " " + std::to_string(utc.tm_mday) + ", " +
         std::to_string(utc.tm_year + 1900);
}

// The creation time is searched in two forms, the relative label and the UTC year-month-day, so a
// room made a day ago is found by "yest" as well as by part of its date.
bool owned_room_matches(const OwnedRoomEntry& room, std::string_view query, std::int64_t now_s) {
  const std::string wanted = base::to_lower(base::trim(query));
  if (wanted.empty()) return true;
  const auto finds = [&](std::string_view text) { return base::to_lower(text).find(wanted) != std::string::npos; };
  if (finds(room.name.value_or("")) || finds(room.code) || finds(relative_day_label(room.created_s, now_s)))
    return true;
  const std::time_t t = static_cast<std::time_t>(room.created_s);
  std::tm utc{};
  if (::gmtime_r(&t, &utc)) {
    char day[32];
    std::snprintf(day, sizeof day, "%04d-%02d-%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
    if (finds(day)) return true;
  }
  return std::any_of(room.tags.begin(), room.tags.end(), finds);
}

namespace {

// Folds three kinds of failure into one error string: no answer, a status outside success, and a
// body that read_service_record cannot turn into T.
template <class T>
Result<T, std::string> teacher_call(HttpTransport& transport, const HttpRequest& request) {
  auto answer = transport.send(request);
  if (!answer) return tl::unexpected(std::string(kCannotReachService));
  if (!is_success_status(answer->status)) return tl::unexpected(response_error_text(*answer));
  return read_service_record<T>(answer->body);
}

}  // namespace

Result<std::vector<RosterStudent>, std::string> list_students(HttpTransport& transport, std::string_view base_url,
                                                              std::string_view token) {
  auto body = teacher_call<RosterBody>(transport, authorised_request("GET", base_url, "/api/teacher/students", token));
  if (!body) return tl::unexpected(std::move(body).error());
  return std::move(body->students);
}

Result<RosterStudent, std::string> create_student(HttpTransport& transport, std::string_view base_url,
                                                  std::string_view token, std::string_view student_name,
                                                  std::string_view note, std::string_view room_code) {
  HttpRequest request = authorised_request("POST", base_url, "/api/teacher/students", token);
  base::json::Writer w;
  w.begin_object();
  w.key("student_name");
  w.string(student_name);
  w.key("note");
  w.string(note);
  w.key("room_code");
  w.string(room_code);
  w.end_object();
  request.json_body = w.take();
  return teacher_call<RosterStudent>(transport, request);
}

Result<StudentFolder, std::string> student_detail(HttpTransport& transport, std::string_view base_url,
                                                  std::string_view token, std::int64_t student_id) {
  return teacher_call<StudentFolder>(
      transport,
      authorised_request("GET", base_url, "/api/teacher/students/" + std::to_string(student_id) + "/scores", token));
}

}  // namespace tolvarine::core
