#pragma once
// The floating windows and modal dialogs of a frame, in a fixed order, and
// the conventions every modal shares: a shield over the whole screen beneath
// it, a centred immovable frame, and results applied after it was drawn.

#include <functional>
#include <string>
#include <vector>

#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::frame {

using registry::WindowRow;
// The names of the windows in the order they are drawn; each feature
// registers the row of its windows (registry::Registry::window).
inline constexpr const char* kWindowOrder[] = {
    "library",
    // The library screen's Rooms scope, over its body.
    "rooms view",
    "score info",
    // A room card's details, over the rooms view.
    "room info",
    "add pages",
    "blank pages",
    "crop",
    "part map",
    "score export",
    "open score prompt",
    // The bar fixer's inspector, hidden under its blocking dialogs.
    "bar fixer panel",
    "bar menu",
    "about",
    "sign in",
    // A bar's feedback card (not modal).
    "bar feedback",
    "account settings",
    "comments panel",
    "comment link",
    "lesson copy",
    "lesson recap",
    // A student's lesson link, and the pass offered after the lesson.
    "student pass",
    // The hosted workshops' answers come in before the share panel is drawn.
    "hosted workshops",
    "live share",
    "moderation report",
    "block question",
    "delete room",
    // The dashboard's "Create a room".
    "create room prompt",
    // The host's question before other members' marks are erased.
    "owner erase",
    "pdf search",
    "transpose",
    "pdf export",
    "audio recording",
    "audio pin",
    "audio player",
    "library export",
    "library import",
    "forscore import",
    "preferences",
    // The first-run instrument picker, over everything.
    "instrument welcome",
};
// The windows in the order they are drawn.
std::vector<WindowRow>& window_rows();
void windows_and_modals(app::AppState& state, toolkit::Context& context);

// The colour of the shield: black at alpha 160.
inline constexpr toolkit::Color kShieldColor{0, 0, 0, 160};
// A layer over the whole screen that paints the shield colour and takes
// every click and drag, so nothing beneath a modal reacts; drawn before the
// modal, under the id "<window id>_shield".
void show_shield(toolkit::Context& context, const std::string& id);

struct ModalFrameStyle {
  float margin_x = 24, margin_y = 20;
  float rounding = 12;
  base::Point shadow_offset{0, 8};
  float shadow_blur = 20;
  toolkit::Color shadow;
  toolkit::Color stroke;
  float stroke_width = 1;
  toolkit::Color fill;
  friend bool operator==(const ModalFrameStyle&, const ModalFrameStyle&) = default;
};
ModalFrameStyle modal_frame_style(core::AppTheme theme);

// Opens an immovable window without title bar, not resizable or
// collapsible, in the given frame, with its pivot (in fractions of its size)
// at `at`. A modal is raised above every other window; a tool window is
// neither raised nor given the focus when it appears (an open menu stays
// open). Call end_modal after the body whatever this answers.
bool begin_framed_window(const std::string& id, const ModalFrameStyle& style, base::Point at, base::Point pivot,
                         bool tool_window, float default_width = 0);
// The same window at a fixed size (points), raised above the others; the
// content scrolls when it is taller. Call end_modal after the body.
bool begin_fixed_window(const std::string& id, const ModalFrameStyle& style, base::Point at, base::Point pivot,
                        base::Point size);
// Opens a modal window: centred, immovable, without title bar, not resizable
// or collapsible, in the modal frame of the theme. Call end_modal after the
// body whatever this answers.
bool begin_modal(toolkit::Context& context, const std::string& id, core::AppTheme theme, float default_width = 0);
// The width of a modal whose content (texts wrapped to it, a row of that
// width) is `content_width` wide: the content with the frame's margins.
inline float modal_width_for(float content_width) { return content_width + 2 * ModalFrameStyle{}.margin_x; }
// Ends the window begun by one of the three above, asking for the next
// frame while it has not yet fitted its content (ask_frame_while_fitting).
void end_modal();
// In a window that fits its content, before its end: asks for the next
// frame while the window's size is not yet that of what this frame laid out.
void ask_frame_while_fitting();

}  // namespace tolvarine::client::frame
