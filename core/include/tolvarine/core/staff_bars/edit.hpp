#pragma once
// Staff bars as the staff tool makes and edits them: a new bar from the
// armed settings, the event the armed settings write at a step, the one
// edit service every change goes through (it refuses an edit rather than
// make an invalid bar), and the time signature text.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tolvarine/core/records/music.hpp"
#include "tolvarine/core/settings/tools.hpp"

namespace tolvarine::core {

inline constexpr std::size_t kMaxStaffEvents = 64;
inline constexpr std::size_t kMaxStaffHeads = 6;
inline constexpr std::int8_t kLowestStaffStep = -6;
inline constexpr std::int8_t kHighestStaffStep = 14;

// "n/d": split at the first "/", each part trimmed, one leading "+" allowed,
// decimal; numerator 1..16, denominator 1, 2, 4, 8 or 16.
std::optional<TimeSig> parse_time_signature(std::string_view text);
std::string format_time_signature(std::uint8_t num, std::uint8_t den);

// Up or Down: as stored, or for Auto up when the lowest plus the highest
// head step is below 8.
StemDirection effective_stem(const StaffEvent& event, StemDirection stored);

// The armed value and dot with one head at the step and the armed
// accidental, or no head when rests are armed.
StaffEvent make_staff_event(const StaffArmed& armed, std::int8_t step);

// A bar from (x, y) in PDF points of a page `page_width` by `page_height`:
// from a drag end 48 points or more away, from the nearer end and as long as
// the drag (48..1200); otherwise as long as the room to 6 points short of
// the right edge (48..180). Space 3..16 (6 when not a number), the armed time
// when valid, the armed clef and colour, no events.
StaffBarData new_staff_bar(std::string id, std::string author, std::uint16_t page, float x, float y,
                           std::optional<float> drag_end_x, float page_width, float page_height,
                           const StaffArmed& armed);

namespace staff_edit {
struct Insert {
  std::vector<StaffHead> heads;
  bool dotted = false;
  NoteValue value = NoteValue::Quarter;
  std::size_t index = 0;
};
struct AddHead {
  std::size_t event = 0;
  StaffAccidental accidental = StaffAccidental::None;
  std::int8_t step = 0;
};
struct RemoveHead {
  std::size_t event = 0, head = 0;
};
struct RemoveEvent {
  std::size_t event = 0;
};
struct SetStep {
  std::size_t event = 0, head = 0;
  std::int8_t step = 0;
};
struct Move {
  std::size_t from = 0, to = 0;
};
struct SetValue {
  std::size_t event = 0;
  NoteValue value = NoteValue::Quarter;
};
struct SetDotted {
  std::size_t event = 0;
  bool dotted = false;
};
struct SetAccidental {
  std::size_t event = 0, head = 0;
  StaffAccidental accidental = StaffAccidental::None;
};
struct MakeRest {
  std::size_t event = 0;
};
struct SetClef {
  StaffClef clef = StaffClef::Treble;
};
struct SetTime {
  std::optional<TimeSig> time;
};
struct SetColor {
  Color color;
};
struct SetSize {
  float length = 0, space = 0;
};
struct MoveBy {
  float dx = 0, dy = 0;
};
struct SetStem {
  std::size_t event = 0;
  StemDirection stem = StemDirection::Auto;
};
}  // namespace staff_edit

using StaffEdit =
    std::variant<staff_edit::Insert, staff_edit::AddHead, staff_edit::RemoveHead, staff_edit::RemoveEvent,
                 staff_edit::SetStep, staff_edit::Move, staff_edit::SetValue, staff_edit::SetDotted,
                 staff_edit::SetAccidental, staff_edit::MakeRest, staff_edit::SetClef, staff_edit::SetTime,
                 staff_edit::SetColor, staff_edit::SetSize, staff_edit::MoveBy, staff_edit::SetStem>;

// The bar changed by the edit; nothing when the edit is refused (an index
// outside the bar, more than six heads, a step outside -6..14, two heads on
// one step, a 65th event, an invalid time, a size that is not a number, a
// stem on a rest or a whole note) or changes nothing. Stems are padded with
// Auto to the events before and trailing Auto stems dropped after.
std::optional<StaffBarData> staff_bar_edit(const StaffBarData& bar, const StaffEdit& edit);

}  // namespace tolvarine::core
