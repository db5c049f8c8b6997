#pragma once
// Turning pages without hands: the one page turn every page-turning input
// goes through, and the page-turn pedal, which is a keyboard: its keys are
// taken out of the frame's input, turned into page actions and carried out,
// a new key is learned on request, and a small page number shows each turn.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/settings/devices.hpp"
#include "tolvarine/core/settings/pedal_keys.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::hands_free {

// One turn forward or back in the page view in effect (a whole spread in the
// two-page view, the cover page alone when it is set); a forward turn at the
// last page asks a playing setlist for its next score.
void turn_page(app::AppState& state, bool forward);
// Opens the next score of the setlist when a turn asked for it.
void setlist_advance_stage(app::AppState& state, toolkit::Context& context);

// The pedal key of a toolkit key: the nine named keys, a letter (lower case)
// or a digit as a character, any other key by its number.
core::StandardPedalKey pedal_key_code(toolkit::Key key);
// The name of the tool whose one-letter shortcut the key is, if any: a
// learned pedal key takes it over.
std::optional<std::string_view> pedal_key_tool(const core::StandardPedalKey& key);

// What lets the pedal take a key this frame.
struct PedalSwitches {
  bool keys_blocked = false;  // a dialog, a text field or an editor has the keyboard
  bool space_is_pedal = true;
  bool backspace_is_pedal = true;
};
PedalSwitches pedal_switches(const app::AppState& state, const toolkit::Context& context, bool modal_open);

// Takes the frame's bound pedal keys out of its input and gives the actions
// of the presses that pass debounce and repeat suppression, in order.
std::vector<core::PedalAction> collect_pedal_actions(core::PedalPressState& keys, toolkit::Context& context,
                                                     std::uint64_t now_ms, const core::PedalConfig& config,
                                                     const PedalSwitches& switches);

// Carries out one pedal action (page actions also set the indicator when
// visual feedback is on).
void carry_out_pedal_action(app::AppState& state, toolkit::Context& context, core::PedalAction action);

// The pedal's part of the frame: indicator expiry, focus loss, learn mode,
// then the actions of this frame's keys.
void pedal_stage(app::AppState& state, toolkit::Context& context, bool modal_open);

inline constexpr std::uint64_t kPedalIndicatorMs = 600;
// "Page 3" and its direction, 20 points from the right and 64 from the
// bottom of the window.
void pedal_indicator(app::AppState& state, toolkit::Context& context);

// Before the board: when the reader moved forward off a page (or spread)
// sooner than one of its comments asks to stay, the status line says how
// much longer and a tap sounds. Jumps no page turn caused are not judged,
// nor anything while following a presenter.
void page_hold_stage(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::hands_free
