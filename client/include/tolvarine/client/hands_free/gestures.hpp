#pragma once
// Face gestures in the program: each frame decides whether the camera runs,
// turns the feature off with the camera path's reason when it fails, hands
// the gestures to the board as scrolls and the head tilts to the metronome;
// the pause (Ctrl+Shift+A, or the pill over the score in full screen) with
// its short notice.

#include <string_view>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/hands_free/hub.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::hands_free {

inline constexpr std::string_view kGesturesOffStatus = "Hands-free page turning is off. ";
inline constexpr std::string_view kPausePillHover = "Pause or resume hands-free page turning (Ctrl+Shift+A)";

// The hub made with the stored gesture settings, and the program's camera
// as the starter, when the state has none yet.
core::hands_free::HandsFreeHub& hands_free_hub(app::AppState& state);

// Starts or stops the camera worker.
void set_camera_running(app::AppState& state, bool wanted, const toolkit::Context& context);

// Once a frame after the prologue.
void hands_free_frame_step(app::AppState& state, toolkit::Context& context, bool board_shown);

// Flips the gestures' pause (only while hands-free is on) and sets the notice.
void toggle_auto_scroll_pause(app::AppState& state, bool hands_free_on, double now);

// The notice, and in full screen the pause pill (a click toggles the pause).
void hands_free_overlays(app::AppState& state, toolkit::Context& context);

// The status pill: "⚫ 👁 Auto-Scroll: ON" or "○ 👁 Auto-Scroll: PAUSED" in
// a dark pill with its hover text; true when clicked.
bool hands_free_pill(toolkit::Context& context, bool paused);
// Out of full screen, while hands-free page turning is on and the board's
// settings or tip pill is wanted: the status pill at the board's top right
// (`board`), a click pausing or resuming.
void board_pill(app::AppState& state, toolkit::Context& context, toolkit::Rect board);

inline constexpr std::string_view kHandsFreeTitle = "\U0001f441 Hands-free";
// The hands-free panel, for a local score opened from a setlist being
// played: whether the camera runs, paused or on (a click toggles it while
// hands-free page turning is on), and the setlist's previous and next
// scores, a click opening one. False, drawing nothing, otherwise.
bool show_panel(app::AppState& state, toolkit::Context& context);
// While the bottom bar is hidden or the window is in full screen: the
// panel in its card at the screen's bottom left.
void card_stage(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::hands_free
