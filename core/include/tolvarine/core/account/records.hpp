#pragma once
// Records the service's teacher and room calls answer with, read by the
// strict JSON reader: exact keys, unknown keys skipped, a key given twice
// refused, values strictly typed, and the positional array form.

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "tolvarine/base/json_reader.hpp"
#include "tolvarine/core/room/room_records.hpp"

namespace tolvarine::core {

// One student on a teacher's roster.
struct RosterStudent {
  std::int64_t id = 0;
  std::string student_name;
  std::string note;
  std::string slug;
  std::string join_url;
  std::string room_code;
  bool claimed = false;
  std::int64_t lessons_count = 0;
  std::int64_t audio_pins_count = 0;
  std::int64_t annotations_count = 0;
  std::optional<std::string> last_score_title;
  friend bool operator==(const RosterStudent&, const RosterStudent&) = default;
};

// One lesson held with a student.
struct LessonRecord {
  std::int64_t id = 0;
  std::string room_code;
  std::string score_title;
  std::int64_t audio_pins_count = 0;
  std::int64_t annotations_count = 0;
  std::optional<std::string> started_at;  // its first ten characters are the date
  std::optional<std::string> ended_at;
  friend bool operator==(const LessonRecord&, const LessonRecord&) = default;
};

// GET "/api/teacher/students/<id>/scores".
struct StudentFolder {
  RosterStudent student;
  std::vector<LessonRecord> lessons;
  friend bool operator==(const StudentFolder&, const StudentFolder&) = default;
};

// GET "/api/teacher/students".
struct RosterBody {
  std::vector<RosterStudent> students;
  friend bool operator==(const RosterBody&, const RosterBody&) = default;
};

constexpr auto json_record(std::type_identity<RosterStudent>) {
  using R = RosterStudent;
  using namespace base::json;
  return record<R>("RosterStudent", field<&R::id>("id"), field<&R::student_name>("student_name"),
                   field<&R::note>("note", Presence::defaulted), field<&R::slug>("slug"),
                   field<&R::join_url>("join_url"), field<&R::room_code>("room_code"),
                   field<&R::claimed>("claimed", Presence::defaulted),
                   field<&R::lessons_count>("lessons_count", Presence::defaulted),
                   field<&R::audio_pins_count>("audio_pins_count", Presence::defaulted),
                   field<&R::annotations_count>("annotations_count", Presence::defaulted),
                   field<&R::last_score_title>("last_score_title", Presence::defaulted));
}

constexpr auto json_record(std::type_identity<LessonRecord>) {
  using R = LessonRecord;
  using namespace base::json;
  return record<R>(
      "LessonRecord", field<&R::id>("id"), field<&R::room_code>("room_code"), field<&R::score_title>("score_title"),
      field<&R::audio_pins_count>("audio_pins_count", Presence::defaulted),
      field<&R::annotations_count>("annotations_count", Presence::defaulted),
      field<&R::started_at>("started_at", Presence::defaulted), field<&R::ended_at>("ended_at", Presence::defaulted));
}

constexpr auto json_record(std::type_identity<StudentFolder>) {
  using R = StudentFolder;
  using namespace base::json;
  return record<R>("StudentFolder", field<&R::student>("student"), field<&R::lessons>("lessons"));
}

constexpr auto json_record(std::type_identity<RosterBody>) {
  using R = RosterBody;
  using namespace base::json;
  return record<R>("Body", field<&R::students>("students"));
}

// A text whose null stands for the empty text (a room's score digest).
inline base::json::Result<void> read_text_or_null(base::json::Reader& r, std::string& v) {
  if (r.peek() == 'n') {
    v.clear();
    return r.null();
  }
  return base::json::read_value(r, v);
}

constexpr auto json_record(std::type_identity<RoomInfo>) {
  using R = RoomInfo;
  using namespace base::json;
  return record<R>("RoomInfo", field<&R::title>("title", Presence::defaulted),
                   field<&R::title_from_score>("title_from_score", Presence::defaulted),
                   field<&R::difficulty>("difficulty", Presence::defaulted),
                   field<&R::key_signature>("key_signature", Presence::defaulted),
                   field<&R::composers>("composers", Presence::defaulted),
                   field<&R::arrangers>("arrangers", Presence::defaulted),
                   field<&R::genres>("genres", Presence::defaulted), field<&R::tags>("tags", Presence::defaulted),
                   field<&R::notes>("notes", Presence::defaulted),
                   field<&R::score_sha256, &read_text_or_null>("score_sha256", Presence::defaulted));
}

// A reply body read whole; the reader's failure text names the key, the
// type or the position concerned.
template <class T>
Result<T, std::string> read_service_record(std::string_view body) {
  auto record = base::json::read_document<T>(body);
  if (!record) return tl::unexpected(record.error().text());
  return std::move(*record);
}

}  // namespace tolvarine::core
