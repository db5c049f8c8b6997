/*
 * Builds the rows that list the recorded takes of one audio note, with their labels, times, review
 * notes and permissions. Takes are picked by parent id, sorted by creation and then turned into
 * rows, and each row's creation time comes from the take's own id. Time texts are worked out by
 * plain arithmetic from a minute offset that the caller supplies, without asking the system for a
 * time zone.
 */
#include "tolvarine/core/markup/doc/echo_takes.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/base/uuid.hpp"
#include "tolvarine/core/records/codec.hpp"

namespace tolvarine::core {

namespace {

// Rounds towards minus infinity, where C++ division rounds towards zero: -30 / 1440 gives 0, but
// the day wanted is -1.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::string two_digits(std::uint32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

// A zero time counts as unknown and gives no text. Half an hour after the epoch with an offset of
// -60 is minute -30: day -1, minute 1410 of that day, weekday index 6, so the text is "Wed 11:30
// PM".
std::optional<std::string> echo_time_text(std::uint64_t millis, std::int32_t offset_minutes) {
  if (millis == 0) return std::nullopt;
  // Day 0, 1 January 1970, was a Thursday.
  static constexpr std::array<const char*, 7> kWeekdays{"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};
  const std::int64_t minutes = static_cast<std::int64_t>(millis / 60000) + offset_minutes;
  const std::int64_t day = floor_div(minutes, 1440);
  const auto of_day = static_cast<std::uint32_t>(minutes - day * 1440);
  const auto weekday = static_cast<std::size_t>(day - floor_div(day, 7) * 7);
  const std::uint32_t h = of_day / 60;
  const std::uint32_t clock = h % 12 == 0 ? 12 : h % 12;
  return std::string(kWeekdays[weekday]) + " " + std::to_string(clock) + ":" + two_digits(of_day % 60) +
         (h < 12 ? " AM" : " PM");
}

std::string echo_take_label(std::uint64_t millis, std::int32_t offset_minutes, float duration_secs) {
  std::uint32_t whole = 0;
  if (duration_secs > 0) {  // false for NaN
    const float r = std::round(duration_secs);
    // Casting a float beyond the target's range is undefined, so huge and infinite durations are
    // capped first.
    whole = r >= static_cast<float>(std::numeric_limits<std::uint32_t>::max())
                ? std::numeric_limits<std::uint32_t>::max()
                : static_cast<std::uint32_t>(r);
  }
  // Minutes are not split into hours: 75.4 seconds give (1:15) and 3700 seconds give (61:40).
  std::string duration = "(" + std::to_string(whole / 60) + ":" + two_digits(whole % 60) + ")";
  if (auto time = echo_time_text(millis, offset_minutes)) return *time + " " + duration;
  return duration;
}

std::optional<EchoTake> read_echo_take(const crdt::Transaction& txn, std::string_view take_id) {
  return stored_record_by_id<EchoTake>(txn, markup_maps::audio_takes, take_id);
}

// A blank user owns no name to compare, so no note counts as someone else's.
bool is_others_note(std::string_view note_author, std::string_view user) {
  return !base::is_blank(user) && note_author != user;
}

std::vector<EchoTakeRow> list_echo_takes(const crdt::Transaction& txn, std::string_view note_id,
                                         std::string_view note_author, std::string_view user, RoomRole role,
                                         std::int32_t offset_minutes) {
  // Only this note's takes are decoded whole: the others' audio stays put.
  std::vector<std::pair<std::string, EchoTake>> takes;
  if (auto map = txn.find_map(markup_maps::audio_takes))
    map->for_each(txn, [&](std::string_view key, const crdt::Value& v) {
      const auto* bytes = v.as_bytes();
      if (!bytes) return;
      // The parent id is read from the raw bytes first; the decoded record must then agree with
      // it.
      if (auto parent = echo_take_parent_id(*bytes); !parent || *parent != note_id) return;
      if (auto take = decode_echo_take(*bytes); take && take->parent_id == note_id)
        takes.emplace_back(std::string(key), std::move(*take));
    });
  std::sort(takes.begin(), takes.end(),
            [](const auto& a, const auto& b) { return compare_ids_by_creation(a.first, b.first) < 0; });
  const bool reviewer = may_note_takes(note_author, user, role);
  std::vector<EchoTakeRow> rows;
  rows.reserve(takes.size());
  for (auto& [key, take] : takes) {
    EchoTakeRow row;
    row.created_ms = base::uuid7_millis_from_id(key);
    row.duration_secs = take.duration_secs;
    // The row count before the push is this take's place in creation order, so labels follow the
    // sort above.
    row.label = take_label(rows.size(), take.author);
    row.time_text = echo_take_label(row.created_ms, offset_minutes, take.duration_secs);
    const std::optional<EchoTakeNote> note = read_take_note(txn, key);
    if (note) {
      row.note = note->note;
      row.reviewed = note->reviewed;
    }
    // Gets the optional itself, not the row's fields, so a take without a note differs from one
    // whose note is not reviewed.
    row.unheard_by_owner = take_needs_review(note_author, user, role, note);
    row.may_manage_take = may_delete_take(take.author, user, role);
    row.may_manage_pin = reviewer;
    // Key and take are moved out last, since the lines above still read them.
    row.key = std::move(key);
    row.take = std::move(take);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace tolvarine::core
