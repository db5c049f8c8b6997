#pragma once
// A headless window for one widget per frame: the body runs inside a fixed
// window at the top-left of the screen, pointer input moves in steps, and the
// frame's shapes are at hand by kind.

#include <imgui.h>

#include <functional>
#include <vector>

#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"

namespace tolvarine::client::ui {

using namespace toolkit;

struct WidgetRig {
  HeadlessRunner runner;
  std::function<void(Context&)> body;
  Point window_size{600, 500};  // the window the body is drawn in

  explicit WidgetRig(std::function<void(Context&)> b = {}) : body(std::move(b)) {
    ui::install_font_definitions(runner.context());
  }
  Context& context() { return runner.context(); }
  void theme(core::AppTheme t) { ui::apply_app_theme(context(), t); }
  // One frame of the body, 1/60 s after the last.
  void frame(std::vector<RawEvent> events = {}) {
    runner.frame_of(
        [&](Context& c) {
          ImGui::SetNextWindowPos({0, 0});
          ImGui::SetNextWindowSize({window_size.x, window_size.y});
          ImGui::Begin("rig", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
          if (body) body(c);
          ImGui::End();
        },
        std::move(events));
  }
  // Frames for `seconds` of time at 60 per second.
  void wait(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) frame();
  }
  void move(Point at) { frame({PointerMoved{at}}); }
  void click(Point at) {
    frame({PointerMoved{at}});
    frame({PointerButtonEvent{at, PointerButton::Primary, true, {}}});
    frame({PointerButtonEvent{at, PointerButton::Primary, false, {}}});
  }
  void key(Key k, Modifiers m = {}) {
    runner.next_input().modifiers = m;
    frame({KeyEvent{k, true, false, m}});
    frame({KeyEvent{k, false, false, m}});
    runner.next_input().modifiers = {};
  }
  template <class T>
  std::vector<T> shapes() {
    std::vector<T> out;
    std::function<void(const Shape&)> visit = [&](const Shape& s) {
      if (const auto* t = std::get_if<T>(&s.kind)) out.push_back(*t);
      if (const auto* c = std::get_if<CompositeShape>(&s.kind))
        for (const auto& inner : c->shapes) visit(inner);
    };
    for (const auto& s : context().shapes()) visit(s.shape);
    return out;
  }
};

inline Point middle(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

}  // namespace tolvarine::client::ui
