#pragma once
// The crop dialog in the program: opening it from the View menu or its
// shortcut, and the window that shows it while it is open.

namespace tolvarine::client::app {
struct AppState;
}
namespace tolvarine::client::toolkit {
class Context;
}

namespace tolvarine::client::crop {

inline constexpr const char* kCropRefusedText = "Only the room host can crop and rotate document margins.";
// Opens it on the current page with the stored crop, or one suggested from
// the ink of the pages; a room guest gets the status text instead.
void open_dialog(app::AppState& state);

}  // namespace tolvarine::client::crop

namespace tolvarine::client::crop {

// While the crop dialog is open: it closes at once for a user who may not
// change the crop; otherwise it shows the page it crops (the last page when
// its page is beyond it, 612 by 792 points while no size is known) and
// stores the crop it is closed with.
void crop_modal(app::AppState& state, toolkit::Context& context);
// Whether the crop dialog is open (and holds the board back).
bool crop_modal_open(const app::AppState& state);

}  // namespace tolvarine::client::crop
