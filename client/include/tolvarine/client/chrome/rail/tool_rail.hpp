#pragma once
// The tool rail: the floating column of tool buttons at the left of the
// board, its groups with their flyouts, its grip, and the frame's stage that
// sizes and places it and remembers where the user dragged it per toolbar.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/records/tool_state.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::chrome {

using records::ToolId;

struct RailGroup {
  std::string_view name;
  std::vector<ToolId> tools;
  ToolId current = 0;
};

struct FlyoutState {
  bool open = false;
  std::size_t index = 0;
  friend bool operator==(const FlyoutState&, const FlyoutState&) = default;
};

// What the frame hands the rail body each frame, and what the body hands back.
struct RailInputs {
  float size = 36;
  std::vector<ToolId> singles;
  std::vector<RailGroup> groups;
  std::vector<ToolId> favourites;  // the pinned tools while the favourites kind is active
  bool show_favorites = false;
  bool instrument_first = false;
  bool separator_after_hub = false;
  std::size_t hub_index = 0;
  std::vector<toolkit::Rect> button_rects;  // one per group, then the hub
  FlyoutState open_flyout;
  std::optional<FlyoutState> flyout_request;
  GripResponse grip_result;
};

// The "Erase & Fix" group of the toolbox hub with its current tool.
RailGroup erase_fix_group(const app::AppState& state);

// One button for a tool; a click picks it, or drops it when it was picked.
void rail_tool_button(app::AppState& state, toolkit::Context& context, ToolId tool, float size);

struct GroupButtonResult {
  toolkit::Rect rect;
  bool toggle_flyout = false;
};
struct GroupButtonRequest {
  std::string name;
  std::string corner_name;
  std::string_view body;
  float size = 36;
  bool open = false;
};
GroupButtonResult rail_group_button(app::AppState& state, toolkit::Context& context, const GroupButtonRequest& request,
                                    const RailGroup& group);
// The core tools with "Erase & Fix" in the eraser's place.
GroupButtonResult show_toolbox_hub(app::AppState& state, toolkit::Context& context, float size, bool open);

// One row of a flyout, 196 x 30.
ui::Response flyout_tool_row(toolkit::Context& context, ToolId tool, bool selected);
// The flyout's body: the group's name and a row per tool; the chosen tool.
std::optional<ToolId> show_rail_flyout(toolkit::Context& context, const RailGroup& group, ToolId current);

// The rail body, in a top-down column.
void show_tool_rail(RailInputs& inputs, app::AppState& state, toolkit::Context& context);

// The key of the active toolbar in `rail_positions`.
std::string_view rail_key(const app::AppState& state);
// The side of every rail button for the usable screen height: 26 to 36.
struct RailCounts {
  std::size_t favourites = 0;  // pinned tools, when the favourites kind is active
  bool show_favorites = false;
  std::size_t music = 0;
  std::size_t groups = 0;
  bool in_room = false;
};
float rail_button_size(float usable_height, const RailCounts& counts);

// The frame's stage: places the rail (or, in reduced chrome, the keys that
// stay), applies the grip and the flyout.
void tool_rail_stage(app::AppState& state, toolkit::Context& context, toolkit::Rect usable);

}  // namespace tolvarine::client::chrome
