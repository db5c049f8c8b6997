#pragma once
// The press state of the page canvas around the magic pen: its dial, the
// fingering stamp dial opened from it, and the gesture of a tool it handed
// the press to. Every gesture that ends returns the user to the magic pen.

#include <cstdint>
#include <optional>
#include <variant>

#include "tolvarine/core/markup/doc/access.hpp"
#include "tolvarine/core/records/values.hpp"

namespace tolvarine::client::tools {

struct PressIdle {
  friend bool operator==(const PressIdle&, const PressIdle&) = default;
};
struct MagicPenDialPress {
  core::Point pos;
  std::uint16_t page = 0;
  bool first_frame = true;
  friend bool operator==(const MagicPenDialPress&, const MagicPenDialPress&) = default;
};
struct StampDialPress {
  core::Point pos;
  std::uint16_t page = 0;
  std::uint8_t tool = 0;  // 9, 10 or 11
  std::uint8_t flags = 0;
  friend bool operator==(const StampDialPress&, const StampDialPress&) = default;
};
struct ToolGesturePress {
  core::Point start;
  std::uint16_t page = 0;
  std::uint8_t tool = 0;
  std::optional<core::Point> second;  // the barre's drag end
  friend bool operator==(const ToolGesturePress&, const ToolGesturePress&) = default;
};
using CanvasPress = std::variant<PressIdle, MagicPenDialPress, StampDialPress, ToolGesturePress>;

struct CanvasPressState {
  CanvasPress press = PressIdle{};
  std::optional<core::Point> dial_anchor;  // on screen
  bool press_consumed = false;
  // The item last placed through the magic pen, whose settings the tool
  // settings panel shows while the magic pen stays active.
  std::optional<core::MarkupKind> magic_pen_item;
};

}  // namespace tolvarine::client::tools
