#pragma once
// The active tool of the page canvas and the tools remembered around it.

#include <array>
#include <cstdint>
#include <optional>

#include "tolvarine/core/markup/doc/access.hpp"

namespace tolvarine::client::tools {

using ToolId = std::uint8_t;  // 0: no tool
inline constexpr ToolId kNoParkedTool = 255;

struct ToolState {
  ToolId active_tool = 0;
  ToolId previous_tool = 0;  // the active tool at the last tool-change check
  ToolId last_tool = 0;      // the tool before the last change (never 0 once set)
  // The last tool of each toolbar group: guitar 1 to 3, the eraser and bar
  // fixer slot, violin 1 to 3, piano 1 to 3.
  std::array<ToolId, 10> tool_group_memory{5, 10, 16, 3, 24, 25, 31, 32, 34, 39};
  // The selected and the hovered annotation of the canvas.
  std::optional<core::MarkupKind> selection;
  std::optional<core::MarkupKind> hover;
};

inline constexpr ToolId kNotationTool = 15;
inline constexpr ToolId kMetricRulerTool = 16;
inline constexpr ToolId kPassageAuditionTool = 21;
inline constexpr ToolId kBarFixerTool = 22;

// Remembers the active tool in every group slot it belongs to.
void remember_tool_group(ToolState& tools);

}  // namespace tolvarine::client::tools
