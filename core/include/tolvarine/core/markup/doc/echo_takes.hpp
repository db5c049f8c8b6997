#pragma once
// Echo takes as a pin's panel lists them: the take rows of one audio note,
// oldest first, with their captions, times and the rights of the local user
// over them; and the two texts that label takes and audio notes on screen.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/core/markup/doc/access.hpp"

namespace tolvarine::core {

// "Thu 3:07 PM": the weekday and the 12-hour clock time of `millis` (since
// the epoch, UTC) shifted by `offset_minutes` east of UTC; none for 0.
std::optional<std::string> echo_time_text(std::uint64_t millis, std::int32_t offset_minutes);
// "Thu 3:07 PM (1:05)": the time text, when there is one, and the duration
// rounded to whole seconds ("(1:05)" alone without a time).
std::string echo_take_label(std::uint64_t millis, std::int32_t offset_minutes, float duration_secs);

// The take stored under `take_id`; none when the map or the entry is
// missing, or its value is not a byte buffer that decodes.
std::optional<EchoTake> read_echo_take(const crdt::Transaction& txn, std::string_view take_id);

// Whether the audio note by `note_author` is someone else's: the user has a
// name and it is not the author's. Only such notes take the user's takes.
bool is_others_note(std::string_view note_author, std::string_view user);

// One take of an audio note as its panel shows it.
struct EchoTakeRow {
  std::string key;
  EchoTake take;
  std::string label;      // "Ana's Take 2", "Take 3"
  std::string time_text;  // "Thu 3:07 PM (0:12)"
  std::uint64_t created_ms = 0;
  float duration_secs = 0;
  std::optional<std::string> note;
  bool reviewed = false;
  // The local user listens to it as the note's reviewer and has not yet.
  bool unheard_by_owner = false;
  // The local user may delete the take.
  bool may_manage_take = false;
  // The local user may write its teacher note (the note's reviewer).
  bool may_manage_pin = false;
  friend bool operator==(const EchoTakeRow&, const EchoTakeRow&) = default;
};

// The takes answering the audio note `note_id` by `note_author`, sorted by
// creation time (from the key), then key; numbered from 1 in that order.
std::vector<EchoTakeRow> list_echo_takes(const crdt::Transaction& txn, std::string_view note_id,
                                         std::string_view note_author, std::string_view user, RoomRole role,
                                         std::int32_t offset_minutes);

}  // namespace tolvarine::core
