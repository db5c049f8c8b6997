#pragma once
// The staff tool's state: the bar last placed or touched, the note selected
// in it, the drag that moves, stretches or places a bar and the bar as the
// drag would leave it. What the tool writes next (the armed clef, time,
// value and so on) is the settings record's `last_staff_armed`, saved at
// every change.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/core/records/music.hpp"

namespace tolvarine::client::records {

struct StaffNoteSelection {
  bool head_selected = false;
  std::size_t head_index = 0;
  std::string bar_id;
  std::size_t event_index = 0;
  friend bool operator==(const StaffNoteSelection&, const StaffNoteSelection&) = default;
};

// The part of a bar a press is on: 0 the move handle, 1 the length handle,
// 2 the size handle, 3 the play control, 4 a head, 5 an event, 6 a free
// slot; 255 a new bar.
inline constexpr std::uint8_t kNewStaffPart = 255;

struct StaffDrag {
  std::optional<std::string> target;  // an existing bar; none with `active` for a new one
  bool active = false;
  std::optional<core::StaffBarData> bar_at_start;
  std::uint8_t part = kNewStaffPart;
  base::Point start;  // PDF points of the page
  std::uint16_t page = 0;
};

struct StaffToolState {
  bool ghost_armed = false;
  std::optional<std::string> current_staff;
  std::optional<StaffNoteSelection> note_selection;
  StaffDrag drag;
  std::optional<core::StaffBarData> preview;
  bool time_card_open = false;
  std::string time_card_text;
};

}  // namespace tolvarine::client::records
