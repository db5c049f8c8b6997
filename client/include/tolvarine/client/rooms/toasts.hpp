#pragma once
// The room's toasts: who joined or left the room, for about three and a half
// seconds above the board's bottom-right corner; and who added which mark on
// which page, at the top of the board, with a button that goes there.

#include <cstdint>
#include <optional>
#include <string>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/room/arrival_board.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::rooms {

// The toast `e` seconds after it was shown: its opacity and how far below
// its place it still is; none once it is gone (3.6 s).
struct ToastPhase {
  float opacity = 0;
  float offset = 0;
};
std::optional<ToastPhase> participant_toast_phase(double e);

// When the next frame is needed: none (gone), at once (fading), or after
// the hold.
enum class ToastRepaint { None, NextFrame, After };
struct ToastRepaintRequest {
  ToastRepaint kind = ToastRepaint::None;
  double after = 0;  // seconds, for After
};
ToastRepaintRequest participant_toast_repaint(double e);

// Once per frame after the board pills: the toast of the pump's last
// presence notice, dropped outside a joined room and when it is over; a
// press anywhere sends it into its fade-out.
void show_participant_toast(app::AppState& state, toolkit::Context& context);

// "Ana added Pencil on Page 3".
std::string markup_arrival_text(const core::ArrivalNotice& notice);
inline constexpr const char* kJumpHover = "Go to the page and show the mark";
// While another member's new mark is current (3.5 s): the card
// "markup_arrival_toast" 64 points below the board's top, centred.
void show_markup_arrival_toast(app::AppState& state, toolkit::Context& context);
// "Jump": the arrival is taken out and the board goes to its page.
void jump_to_markup_arrival(app::AppState& state, std::uint64_t now_ms);

// The frame's clock of the room's flashes: the input time in milliseconds.
std::uint64_t room_flash_ms(const toolkit::Context& context);

}  // namespace tolvarine::client::rooms
