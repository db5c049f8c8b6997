#pragma once
// The participant toast: who joined or left the room, for about three and a
// half seconds above the board's bottom-right corner.

#include <optional>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/toolkit/context.hpp"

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

}  // namespace tolvarine::client::rooms
