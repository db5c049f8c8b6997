#pragma once
// The staff tool's settings page as drawn: the "Staff" heading, the staff
// card's wrapping row of controls, and under the page the time signature
// card or the note card in a floating area. Everything the page shows is
// read afresh every frame; every pick goes back at once.

#include <cstddef>
#include <optional>
#include <string>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/tools/staff/staff_card.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::chrome {

// The row of the staff card: clef and time dropdowns, the note values, Dot,
// Rest and Chord, the accidentals, the colours and, for a bar (`playing`
// given: whether it sounds), "▶ Play" or "■ Stop"; what was picked.
tools::StaffCardPicks staff_card(toolkit::Context& context, const tools::StaffCardValues& shown,
                                 std::optional<bool> playing);

// The time signature card over `text`: `set` on Set or on Enter in the
// field, `close` on Done.
void time_signature_card(toolkit::Context& context, std::string& text, bool& set, bool& close);

struct NoteCardInput {
  std::size_t event_index = 0;
  std::size_t event_count = 0;
  std::string names;  // the heads' names, or "Rest"
  bool head_selected = false;
  bool can_flip = false;  // heads and not a whole note
};
struct NoteCardOutput {
  std::optional<int> pitch_move;      // steps
  std::optional<std::string> action;  // the label of the button clicked
};
NoteCardOutput staff_note_card(toolkit::Context& context, const NoteCardInput& in);

// The page at the cursor of the current window for the bar `staff_id` (none
// while the staff tool is active with no bar selected), with what its
// controls did applied. True when a staff bar changed.
bool staff_tool_settings(app::AppState& state, toolkit::Context& context, const std::optional<std::string>& staff_id);

// The note card's keys, taken before the frame's own: while the staff tool
// has a note selected, Escape closes the card (the tool stays) and Delete
// or Backspace deletes the note (not the whole bar). True when the
// document changed.
bool staff_note_card_keys(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::chrome
