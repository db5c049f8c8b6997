#pragma once
// What the page canvas hands every tool input for one page and frame: the
// page's pointer gestures, its rectangles and scale, and the pick rules
// built from the application state.

#include <cstdint>
#include <optional>
#include <string_view>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/undo.hpp"
#include "tolvarine/core/markup/doc/access.hpp"
#include "tolvarine/core/markup/doc/pick_rules.hpp"
#include "tolvarine/core/records/stored.hpp"
#include "tolvarine/core/tools/tool.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::tools {

// The page's gestures this frame. A click is reported on the release of a
// press that did not become a drag.
struct CanvasResponse {
  bool hovered = false;
  bool clicked = false;
  bool double_clicked = false;
  bool secondary_clicked = false;
  bool middle_clicked = false;
  bool drag_started = false;
  bool dragged = false;
  bool drag_stopped = false;
  bool primary_down = false;
  bool primary_pressed = false;  // the primary button went down on the page this frame
  bool shift = false;
  std::optional<base::Point> interact_pos;
  // Where the primary press began, while the button is down.
  std::optional<base::Point> press_origin;
  std::optional<double> press_time;  // when that press began, on the input clock
  base::Point delta;                 // the pointer's movement this frame
  double time = 0;                   // the input clock, in seconds
};

struct CanvasContext {
  CanvasResponse response;
  base::Rect full_page_rect;  // normalised page coordinates 0..1 map onto it
  base::Rect page_rect;       // the screen part allotted to the page
  float scale = 1.0f;         // screen pixels per PDF point
  std::uint16_t page_index = 0;
  // The page canvas's widget id.
  std::uint32_t canvas_id = 0;
  bool hover_consumed = false;
  // The point the hover pick looked at, once it found the page under it.
  std::optional<base::Point> hover_point;

  base::Point normalised(base::Point screen) const;
  // The press origin, else the interaction position.
  std::optional<base::Point> press_point() const;
  base::Point page_pixels(base::Point normalised) const;
  // The page size in PDF points: the full page rect's size over the scale.
  base::Point page_points() const;
};

// Screen pixels per PDF point for a page of `page_size` points shown over
// `full_page_rect`; 1 when that is not a finite number above 0.
float canvas_scale(base::Rect full_page_rect, std::pair<float, float> page_size, bool quarter_turned);

core::Tool active_tool(const app::AppState& state);
// The joined room's role for the pick rules.
core::RoomRole room_role(const app::AppState& state);
bool editing_locked(const app::AppState& state);
core::MarkupPickContext build_pick_context(const app::AppState& state);

// A new or changed record in the markup document as one undo step, copied
// unrotated into the open file's collection outside a room.
template <typename T>
void write_tool_record(app::DocumentRecord& d, core::RecordMap<T>& collection, std::string_view map, const T& record) {
  core::update_markup_item(app::markup_refs(d), map, collection, record);
}

}  // namespace tolvarine::client::tools
