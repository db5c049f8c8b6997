#pragma once
// The board with one page in headless frames for the stamp tools: gestures
// made of a press, moves, held frames and a release, and the records the
// markup document holds afterwards.

#include <memory>
#include <vector>

#include "board/board_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/core/markup/doc/collect.hpp"
#include "tolvarine/core/tools/tool.hpp"

namespace tolvarine::client::tools {

// A reading of one page with one staff (normalised page units).
inline std::shared_ptr<score_reader::Carried> one_staff_reading(float top, float bottom, float x0, float x1) {
  auto reading = std::make_shared<score_reader::Carried>();
  score_reader::Staff s;
  s.top = top;
  s.bottom = bottom;
  s.x0 = x0;
  s.x1 = x1;
  reading->pages.resize(1);
  reading->pages[0].staves = {s};
  return reading;
}

struct StampRig : board::BoardRig {
  StampRig() {
    pages(1, {600, 800}, 1.0f);
    settle(2);
  }
  void tool(core::Tool t) { app::record_of<records::ToolState>(state).active_tool = core::tool_byte(t); }
  base::Point at(float x, float y) const {
    const base::Rect r = app::record_of<records::BoardRecord>(state).page_rects.at(0);
    return {r.left + x * r.width(), r.top + y * r.height()};
  }
  base::Rect page() const { return app::record_of<records::BoardRecord>(state).page_rects.at(0); }
  // A press at `p`, `held` frames of 1/60 s standing still, a move by `v`
  // (when not zero) and a release there, then one frame more. Answers
  // whether a shape of the dial (a circle of `dial_radius`) was painted in
  // any frame before the release.
  bool press(base::Point p, int held = 0, base::Point v = {}, toolkit::PointerButton button = {},
             float dial_radius = 0) {
    using namespace toolkit;
    bool dial = false;
    auto look = [&] {
      for (const auto& s : runner.context().shapes())
        if (const auto* c = std::get_if<CircleShape>(&s.shape.kind))
          dial |= dial_radius > 0 && c->radius == dial_radius;
    };
    frame({PointerMoved{p}});
    frame({PointerButtonEvent{p, button, true, {}}});
    look();
    for (int i = 0; i < held; ++i) {
      frame();
      look();
    }
    const base::Point end{p.x + v.x, p.y + v.y};
    if (v.x != 0 || v.y != 0) {
      frame({PointerMoved{end}});
      look();
    }
    frame({PointerButtonEvent{end, button, false, {}}});
    frame();
    return dial;
  }
  template <class T>
  std::vector<T> records() {
    auto txn = state.document.markup_doc->read();
    return core::collect_map_records(txn, core::record_kind_info(core::record_kind_v<T>).map,
                                     [](const crdt::Value& v) { return core::record_from_value<T>(v); });
  }
};

}  // namespace tolvarine::client::tools
