#pragma once
// What the staff tool's settings card shows and what its picks do: the
// values are worked out afresh each frame from the armed settings, the
// bar and the selected note; every pick goes back at once (the settings
// saved, the bar edited).

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/core/records/music.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::tools {

struct StaffCardValues {
  core::StaffClef clef = core::StaffClef::Treble;
  std::optional<core::TimeSig> time;
  core::NoteValue value = core::NoteValue::Quarter;
  bool dotted = false;
  core::StaffAccidental accidental = core::StaffAccidental::None;
  bool rest = false;
  bool chord = false;
  core::Color color{};
  friend bool operator==(const StaffCardValues&, const StaffCardValues&) = default;
};

// The bar's clef, time and colour when `staff_id` names one, else the armed
// ones; the selected event's value, dot and (with a head selected) the
// head's accidental when the selection is in this bar, else the armed ones.
StaffCardValues staff_card_values(app::AppState& state, const std::optional<std::string>& staff_id);

// The time list: "No time", the presets, "Custom…".
enum class StaffTimeEntry : std::uint8_t { None, FourFour, ThreeFour, TwoFour, SixEight, Custom };
inline constexpr std::array<core::TimeSig, 4> kStaffTimePresets = {{{4, 4}, {3, 4}, {2, 4}, {6, 8}}};

// "Treble" .. "No clef", a space and the dropdown mark; the list's names.
std::string staff_clef_chip_text(core::StaffClef clef);
std::string_view staff_clef_list_name(core::StaffClef clef);
// "3/8" or "No time", a space and the dropdown mark.
std::string staff_time_chip_text(const std::optional<core::TimeSig>& time);
// The list entry marked for the shown time.
StaffTimeEntry marked_staff_time_entry(const std::optional<core::TimeSig>& time);

struct StaffCardPicks {
  std::optional<core::StaffClef> clef;
  std::optional<StaffTimeEntry> time;
  std::optional<core::NoteValue> value;
  bool dot = false, rest = false, chord = false;
  std::optional<core::StaffAccidental> accidental;
  std::optional<core::Color> color;
  bool play = false;  // Play or Stop
};

// Applies the card's picks in the card's order; true when a bar changed.
bool apply_staff_card(app::AppState& state, const StaffCardValues& shown, const StaffCardPicks& picks);

// The time card: Set with a text that parses sets the time and closes the
// card; a text that does not parse leaves it open; Done or Escape close it.
// True when a bar changed.
bool apply_time_card(app::AppState& state, bool set, bool close, bool escape);

}  // namespace tolvarine::client::tools
