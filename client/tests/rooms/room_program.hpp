#pragma once
// Programs side by side in one room of the local room service, each an
// application state of its own pumped in headless frames, with its own
// settings file and user name; what their documents hold, and the pointer
// and keys on the first page of a program's board.

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "../frame/frame_rig.hpp"
#include "../rig_folder.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/tools/tool.hpp"

namespace tolvarine::client::rooms {

struct RoomProgram {
  // The screen tall enough for the whole first page of a room's score.
  explicit RoomProgram(const std::string& name, tolvarine::client::toolkit::Rect screen = {0, 0, 1000, 1600})
      : folder("room-program-" + name), rig(screen) {
    auto& s = rig.state();
    // Nothing over the page but the page: the pointer marks it.
    auto& bars = tolvarine::client::app::record_of<tolvarine::client::records::ToolbarState>(s);
    bars.show_tool_settings = s.history.config.show_tool_settings = false;
    bars.show_tip_bar = s.history.config.show_tip_bar = false;
    s.test_session = true;
    s.headless = true;
    settings = folder.settings();
    s.history.path = settings;
    s.history.config.username = name;
  }
  RoomProgram(const RoomProgram&) = delete;
  RoomProgram& operator=(const RoomProgram&) = delete;

  tolvarine::client::app::AppState& state() { return rig.state(); }
  tolvarine::client::room_link::RoomsState& rooms() {
    return tolvarine::client::app::record_of<tolvarine::client::room_link::RoomsState>(state());
  }
  // In the room, its connection up and the room's score here.
  bool in_room() { return rooms().connected() && state().document.pdf_bytes.has_value(); }
  tolvarine::core::SidecarState marks() { return tolvarine::core::read_markup_doc(*state().document.markup_doc); }
  // The whole document, as an update against an empty state vector.
  tolvarine::core::Bytes document_bytes() { return state().document.markup_doc->read().encode_state_as_update_v1(); }

  // The first page as the board placed it, once it did, whole on the screen.
  bool page_shown() {
    const auto& b = tolvarine::client::app::record_of<tolvarine::client::records::BoardRecord>(state());
    const auto screen = rig.runner.next_input().screen;
    return !b.page_rects.empty() && b.page_rects.front().width() > 100 && b.page_rects.front().top >= screen.top &&
           b.page_rects.front().bottom <= screen.bottom;
  }
  // The open lines the last frame painted over the first page: the ink on
  // it (the score itself is a picture).
  std::size_t ink_lines_on_page() {
    using namespace tolvarine::client::toolkit;
    const auto r = tolvarine::client::app::record_of<tolvarine::client::records::BoardRecord>(state()).page_rects.at(0);
    std::size_t n = 0;
    std::function<void(const Shape&)> walk = [&](const Shape& shape) {
      if (const auto* composite = std::get_if<CompositeShape>(&shape.kind))
        for (const auto& inner : composite->shapes) walk(inner);
      const auto* path = std::get_if<PathShape>(&shape.kind);
      if (!path || path->closed || path->points.size() < 2) return;
      for (const auto& p : path->points)
        if (p.x < r.left || p.x > r.right || p.y < r.top || p.y > r.bottom) return;
      ++n;
    };
    for (const auto& s : rig.runner.context().shapes()) walk(s.shape);
    return n;
  }
  // A point of the first page, normalised.
  tolvarine::base::Point on_page(float x, float y) {
    const auto r = tolvarine::client::app::record_of<tolvarine::client::records::BoardRecord>(state()).page_rects.at(0);
    return {r.left + x * r.width(), r.top + y * r.height()};
  }
  void tool(tolvarine::core::Tool t) {
    tolvarine::client::app::record_of<tolvarine::client::records::ToolState>(state()).active_tool =
        tolvarine::core::tool_byte(t);
  }
  void press(tolvarine::base::Point p) {
    using namespace tolvarine::client::toolkit;
    rig.frame({PointerMoved{p}});
    rig.frame({PointerButtonEvent{p, PointerButton::Primary, true, {}}});
  }
  void move(tolvarine::base::Point p) { rig.frame({tolvarine::client::toolkit::PointerMoved{p}}); }
  void release(tolvarine::base::Point p) {
    using namespace tolvarine::client::toolkit;
    rig.frame({PointerButtonEvent{p, PointerButton::Primary, false, {}}});
    rig.frame();
  }
  // A drag along the points, a frame each.
  void drag(std::initializer_list<tolvarine::base::Point> path) {
    press(*path.begin());
    for (const auto& p : path) move(p);
    release(*(path.end() - 1));
  }
  // A key pressed with these modifiers held, in one frame.
  void key(tolvarine::client::toolkit::Key k, tolvarine::client::toolkit::Modifiers held) {
    rig.frame({frame::press(k, held)}, held);
  }

  // Declared before the program, removed after it.
  tolvarine::client::test_support::TestFolder folder;
  frame::FrameRig rig;
  std::filesystem::path settings;
};

// Frames of every program in turn, a short pause between rounds, until
// `done` holds; false when it did not within a minute, far above what a
// loaded machine needs.
inline bool frames_until(std::initializer_list<RoomProgram*> programs, const std::function<bool()>& done) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!done() && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    for (RoomProgram* p : programs) p->rig.frame();
  }
  return done();
}

}  // namespace tolvarine::client::rooms
