// The fingering stamp tools: right-hand fingers, left-hand fingers and
// string numbers, each placed by a tap, a flick, a secondary click or a
// long touch.

#include <imgui.h>

#include <cmath>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/dials/fingering_dials.hpp"
#include "tolvarine/client/tools/stamps/placing.hpp"
#include "tolvarine/client/tools/stamps/stamp_input.hpp"
#include "tolvarine/core/tools/choice_dials.hpp"

namespace tolvarine::client::tools {

namespace {

// A press turns into a choice after this far or this long; the dial shows
// after a longer hold.
constexpr float kChoosingDistance = 5.0f;
constexpr double kChoosingMs = 75;
constexpr double kDialMs = 125;

double elapsed_ms(double now, double since) { return std::floor((now - since) * 1000.0); }

template <class T, class Value>
T fingering_record(app::AppState& state, core::Point pos, std::uint16_t page, Value value) {
  T r = new_stamp_record<T>(state, page, pos);
  if constexpr (requires { r.number; }) r.number = value;
  else r.finger = value;
  return r;
}

template <class T>
std::string store_stamp(app::AppState& state, const T& record, core::MarkupVariant variant) {
  store_placed_record(state, record);
  app::record_of<records::ToolState>(state).stamps.settings_target = core::MarkupKind{variant, record.id};
  return record.id;
}

void paint_dial(toolkit::Context& context, core::Tool tool, base::Point centre, base::Point v) {
  const DialPainter painter{context};
  if (tool == core::Tool::ZelkStamp) paint_zelk_dial(painter, centre, v);
  if (tool == core::Tool::LhStamp) paint_lh_dial(painter, centre, v);
  if (tool == core::Tool::StringStamp) paint_string_dial(painter, centre, v);
}

}  // namespace

bool stamp_press_is_free(app::AppState& state, const CanvasContext& canvas) {
  const CanvasResponse& r = canvas.response;
  if (canvas.hover_consumed) return false;
  // On bare paper the canvas drops the pressed item at the click or drag
  // start this press becomes; the stamp tools act at the press itself, so
  // they drop it here. A secondary click drops nothing: with an item
  // pressed it is refused.
  if (r.primary_pressed || r.drag_started) app::record_of<records::ToolState>(state).selection.reset();
  return !app::record_of<records::ToolState>(state).selection;
}

StampPointer stamp_pointer(const CanvasContext& canvas) {
  const CanvasResponse& r = canvas.response;
  StampPointer p;
  p.current = r.interact_pos;
  const ImVec2 mouse = ImGui::GetIO().MousePos;
  if (!p.current && ImGui::IsMousePosValid(&mouse)) p.current = base::Point{mouse.x, mouse.y};
  p.anchor = r.press_origin ? r.press_origin : r.interact_pos ? r.interact_pos : p.current;
  for (int b = 0; b < ImGuiMouseButton_COUNT; ++b) p.released |= ImGui::IsMouseReleased(b);
  p.released |= r.drag_stopped;
  return p;
}

std::string place_fingering_stamp(app::AppState& state, const CanvasContext& canvas, core::Tool tool, base::Point at,
                                  std::uint8_t value) {
  const core::Point pos = clamped_page_point(canvas.full_page_rect, at);
  const std::uint16_t page = canvas.page_index;
  switch (tool) {
    case core::Tool::ZelkStamp:
      return store_stamp(state, fingering_record<core::ZelkStampData>(state, pos, page, core::RightHandFinger{value}),
                         core::MarkupVariant::ZelkStamp);
    case core::Tool::LhStamp:
      return store_stamp(state, fingering_record<core::LhStampData>(state, pos, page, core::LeftHandFinger{value}),
                         core::MarkupVariant::LhStamp);
    default:
      return store_stamp(state, fingering_record<core::StringStampData>(state, pos, page, core::StringNumber{value}),
                         core::MarkupVariant::StringStamp);
  }
}

bool fingering_tool_frame(app::AppState& state, toolkit::Context& context, const CanvasContext& canvas, core::Tool tool,
                          double now) {
  const auto rule = core::fingering_gesture(tool);
  if (!rule) return false;
  records::StampGesture& g = app::record_of<records::ToolState>(state).stamps.gesture;
  const CanvasResponse& r = canvas.response;
  const StampPointer p = stamp_pointer(canvas);
  const bool free = stamp_press_is_free(state, canvas);
  const bool own_page = g.press_page == canvas.page_index;
  // A secondary click or a long touch places the cross and never opens the
  // dial.
  if (r.secondary_clicked && free) {
    if (!p.anchor) return false;
    place_fingering_stamp(state, canvas, tool, *p.anchor, rule->cross);
    g.phase = records::StampPhase::Idle;
    return true;
  }
  if (!p.current) {
    if (p.released && g.phase != records::StampPhase::Idle && own_page) g.phase = records::StampPhase::Idle;
    return false;
  }
  if (g.phase == records::StampPhase::Idle) {
    if ((r.primary_pressed || r.drag_started) && free && p.anchor) {
      g = {records::StampPhase::Pressed, *p.anchor, canvas.page_index, now};
    }
    return false;
  }
  if (!own_page) return false;
  const base::Point v{p.current->x - g.press_pos.x, p.current->y - g.press_pos.y};
  if (g.phase == records::StampPhase::Pressed) {
    if (std::hypot(v.x, v.y) >= kChoosingDistance || elapsed_ms(now, g.pressed_at) >= kChoosingMs) {
      g.phase = records::StampPhase::Choosing;
    } else if (p.released) {
      place_fingering_stamp(state, canvas, tool, g.press_pos, rule->tap);
      g.phase = records::StampPhase::Idle;
      return true;
    } else {
      return false;
    }
  }
  if (elapsed_ms(now, g.pressed_at) >= kDialMs) paint_dial(context, tool, g.press_pos, v);
  if (!p.released) return false;
  g.phase = records::StampPhase::Idle;
  const auto choice = core::fingering_choice(tool, v.x, v.y);
  if (!choice) return false;
  place_fingering_stamp(state, canvas, tool, g.press_pos, *choice);
  return true;
}

}  // namespace tolvarine::client::tools
