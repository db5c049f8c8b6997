#pragma once
// The press state of the page canvas around the magic pen: its dial, the
// fingering stamp dial opened from it, and the gesture of a tool it handed
// the press to (the lent tool). Every gesture that ends returns the user to
// the magic pen.

#include <cstdint>
#include <optional>
#include <variant>

#include "tolvarine/core/markup/doc/access.hpp"
#include "tolvarine/core/records/values.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::records {

struct PressIdle {
  friend bool operator==(const PressIdle&, const PressIdle&) = default;
};
// The tool dial, at a normalised point of a page. Held: opened by a hold
// whose press is still down; sticky: waits for a click.
struct MagicPenDialPress {
  core::Point pos;
  std::uint16_t page = 0;
  bool held = true;
  bool sticky = false;
  friend bool operator==(const MagicPenDialPress&, const MagicPenDialPress&) = default;
};
struct StampDialPress {
  core::Point pos;
  std::uint16_t page = 0;
  std::uint8_t tool = 0;   // 9, 10 or 11
  std::uint8_t flags = 0;  // kStampDialSticky
  friend bool operator==(const StampDialPress&, const StampDialPress&) = default;
};
inline constexpr std::uint8_t kStampDialSticky = 1;
// A lent tool's one action from the dial's anchor. The frame step follows
// its press: pressed, then dragged, then released.
struct ToolGesturePress {
  core::Point start;
  std::uint16_t page = 0;
  std::uint8_t tool = 0;
  std::optional<core::Point> second;  // the barre's drag end
  bool pressed = false;
  bool dragged = false;
  bool released = false;
  friend bool operator==(const ToolGesturePress&, const ToolGesturePress&) = default;
};
using CanvasPress = std::variant<PressIdle, MagicPenDialPress, StampDialPress, ToolGesturePress>;

struct CanvasPressState {
  CanvasPress press = PressIdle{};
  std::optional<core::Point> dial_anchor;  // the shown dial's centre on screen
  // Set when a dial has used up the press: the canvas tools skip the frame
  // and no hold is timed until every button is up.
  bool press_consumed = false;
  // The farthest the pointer went from the press origin during this press.
  float largest_move = 0;
  // The item last placed through the magic pen, whose settings the tool
  // settings panel shows while the magic pen stays active.
  std::optional<core::MarkupKind> magic_pen_item;
};

// Ends the stamp dial or the handed-on gesture of `tool`: the press goes
// idle, the magic pen is the active tool again and the item placed, when
// there is one, becomes the magic pen's item. False, with nothing changed,
// when the press is not that tool's.
bool finish_canvas_press(app::AppState& state, std::uint8_t tool, std::optional<core::MarkupKind> item);
// True when the magic pen draws: it is the active tool, no dial is open, no
// tool is lent and no dial used up the press.
bool magic_pen_draws(const app::AppState& state);

}  // namespace tolvarine::client::records
