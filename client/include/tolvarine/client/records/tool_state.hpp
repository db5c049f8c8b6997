#pragma once
// The active tool of the page canvas and the tools remembered around it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/client/records/canvas_press.hpp"
#include "tolvarine/client/records/range_state.hpp"
#include "tolvarine/client/records/remembered.hpp"
#include "tolvarine/client/records/staff_state.hpp"
#include "tolvarine/client/records/stamp_state.hpp"
#include "tolvarine/core/ink/shapes.hpp"
#include "tolvarine/core/markup/doc/access.hpp"

namespace tolvarine::client::records {

using ToolId = std::uint8_t;  // 0: no tool
inline constexpr ToolId kNoParkedTool = 255;

// A magic pen stroke while it is drawn: the tracker works in page pixels;
// `drawn_points` are every accepted sample, normalised.
struct SmartInkStroke {
  core::SmartInkTracker tracker;
  std::vector<core::Point> drawn_points;
  bool shape_shown = false;
};

// A place on a page: its index and a normalised point in the view.
struct PagePoint {
  std::uint16_t page = 0;
  core::Point pos;
  friend bool operator==(const PagePoint&, const PagePoint&) = default;
};

// The tool badge drawn at the pointer in one frame: the first page drawn
// under the pointer has it.
struct CursorBadgeSlot {
  int frame = -1;  // the GUI's frame count
  std::uint8_t tool = 0;
  base::Point pointer;
  base::Rect box;
};

struct ToolState {
  ToolId active_tool = 0;
  ToolId previous_tool = 0;  // the active tool at the last tool-change check
  ToolId last_tool = 0;      // the tool before the last change (never 0 once set)
  // The last tool of each toolbar group: guitar 1 to 3, the eraser and bar
  // fixer slot, violin 1 to 3, piano 1 to 3.
  std::array<ToolId, 10> tool_group_memory{5, 10, 16, 3, 24, 25, 31, 32, 34, 39};
  // The selected and the hovered annotation of the canvas. The selection is
  // the item the canvas pressed: the mover drags it, the painter marks it.
  std::optional<core::MarkupKind> selection;
  std::optional<core::MarkupKind> hover;
  // The item whose context menu is open, and the screen point where it was
  // asked for.
  std::optional<core::MarkupKind> context_item;
  std::optional<core::Point> context_item_pos;
  // The ink stroke being drawn and, for the magic pen, its smart ink.
  std::optional<core::StrokeData> live_stroke;
  std::optional<SmartInkStroke> smart_ink;
  bool pen_straight_line = false;
  bool highlighter_straight_line = false;
  bool magic_pen_straight_line = false;
  // Other users' marks the eraser touched in a room, waiting for the host's
  // answer in the owner-erase prompt.
  std::vector<std::pair<core::MarkupKind, std::string>> owner_erase_queue;
  bool owner_erase_prompt = false;
  bool owner_erase_mute_choice = false;
  // The text box editor on the page: where it is, the text box it edits
  // (none for a new one) and what is typed.
  std::optional<PagePoint> text_editor_anchor;
  std::optional<std::string> text_editor_target_id;
  std::string text_editor_buffer;
  bool text_editor_focus_request = false;
  RememberedTools remembered;
  CanvasPressState canvas_press;
  StampToolState stamps;
  StaffToolState staff;
  RangeToolState ranges;
  CursorBadgeSlot cursor_badge;
};

inline constexpr ToolId kNotationTool = 15;
inline constexpr ToolId kMetricRulerTool = 16;
inline constexpr ToolId kPassageAuditionTool = 21;
inline constexpr ToolId kBarFixerTool = 22;

// Remembers the active tool in every group slot it belongs to.
void remember_tool_group(ToolState& tools);

}  // namespace tolvarine::client::records
