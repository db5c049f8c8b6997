#pragma once
// The page canvas in headless frames of the board: one page of 600 by 800
// points, taps and drags of the primary button, the records of the markup
// document read back as stored.

#include <vector>

#include "../board/board_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/core/markup/doc/collect.hpp"
#include "tolvarine/core/tools/tool.hpp"

namespace tolvarine::client::tools {

struct CanvasRig : board::BoardRig {
  explicit CanvasRig(float zoom = 1.0f) {
    pages(1, {600, 800}, zoom);
    settle(2);
  }
  void tool(core::Tool t) { app::record_of<records::ToolState>(state).active_tool = core::tool_byte(t); }
  // A point of the page, normalised.
  base::Point at(float x, float y) const {
    const base::Rect r = app::record_of<records::BoardRecord>(state).page_rects.at(0);
    return {r.left + x * r.width(), r.top + y * r.height()};
  }
  // Frames of a drag along the path with the modifiers held throughout.
  void drag(std::vector<base::Point> path, toolkit::Modifiers modifiers = {}) {
    auto step = [&](std::vector<toolkit::RawEvent> events) {
      runner.next_input().modifiers = modifiers;
      frame(std::move(events));
    };
    step({toolkit::PointerMoved{path.front()}});
    step({toolkit::PointerButtonEvent{path.front(), toolkit::PointerButton::Primary, true, modifiers}});
    for (std::size_t i = 1; i < path.size(); ++i) step({toolkit::PointerMoved{path[i]}});
    step({toolkit::PointerButtonEvent{path.back(), toolkit::PointerButton::Primary, false, modifiers}});
    runner.next_input().modifiers = {};
    frame();
  }
  void tap(base::Point p) {
    frame({toolkit::PointerMoved{p}});
    frame({toolkit::PointerButtonEvent{p, toolkit::PointerButton::Primary, true, {}}});
    frame({toolkit::PointerButtonEvent{p, toolkit::PointerButton::Primary, false, {}}});
    frame();
  }
  // Two taps in quick succession.
  void double_click(base::Point p) {
    frame({toolkit::PointerMoved{p}});
    for (int i = 0; i < 2; ++i) {
      frame({toolkit::PointerButtonEvent{p, toolkit::PointerButton::Primary, true, {}}});
      frame({toolkit::PointerButtonEvent{p, toolkit::PointerButton::Primary, false, {}}});
    }
    frame();
  }
  std::vector<core::StrokeData> strokes() {
    auto txn = state.document.markup_doc->read();
    return core::collect_map_records(txn, core::markup_maps::strokes, core::stroke_entry_as_stored);
  }
  std::vector<core::TextData> texts() {
    auto txn = state.document.markup_doc->read();
    return core::collect_map_records(txn, core::markup_maps::texts, core::text_entry_as_stored);
  }
};

}  // namespace tolvarine::client::tools

namespace tolvarine::client::tools {

// Every record of one root map, as stored.
template <class T>
std::vector<T> stored_records(app::AppState& state, std::string_view map) {
  auto txn = state.document.markup_doc->read();
  return core::collect_map_records(txn, map, [](const crdt::Value& v) { return core::stored_record_from_value<T>(v); });
}

}  // namespace tolvarine::client::tools
