#pragma once
// A program shell in headless frames for the frame's tests: a real ImGui
// context, synthetic input, a local document open (no file behind it).

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "first_run.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/program/shell_app.hpp"
#include "tolvarine/core/markup/doc/document.hpp"

namespace tolvarine::client::frame {

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;

inline constexpr Modifiers kCtrl{.ctrl = true, .command = true};
inline constexpr Modifiers kCtrlShift{.ctrl = true, .shift = true, .command = true};

inline KeyEvent press(Key k, Modifiers m = {}) { return {k, true, false, m}; }
// A point just inside a painted text's box.
inline Point nudge(Point p) { return {p.x + 2, p.y + 2}; }

struct FrameRig {
  HeadlessRunner runner;
  program::Shell* shell = nullptr;
  explicit FrameRig(Rect screen = {0, 0, 800, 600}) : runner(screen) {
    runner.create([&](CreationContext&) {
      auto s = std::make_unique<program::Shell>(app::construct_app_state(tolvarine::client::test::picker_answered()));
      shell = s.get();
      return std::unique_ptr<App>(std::move(s));
    });
    state().document.source = app::LocalDocument{};
  }
  app::AppState& state() { return shell->state(); }
  // One frame with these events and these modifiers held.
  void frame(std::vector<RawEvent> events = {}, Modifiers held = {}) {
    runner.next_input().modifiers = held;
    runner.frame(std::move(events));
  }
  // Frames, a short pause before each, until `done` holds (a worker thread's
  // answer has come); false when it never did within `kWorkerBound`.
  // How long a wait for a worker's answer or a settling layout may take:
  // five minutes, far above what the sanitizers on a machine loaded two
  // jobs a core need (one minute was not, beside other builds).
  static constexpr std::chrono::minutes kWorkerBound{5};
  bool frames_until(const std::function<bool()>& done) {
    const auto give_up = std::chrono::steady_clock::now() + kWorkerBound;
    while (!done() && std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      frame();
    }
    return done();
  }
  // Frames until the layout stops changing: a layout that settles over
  // frames (a card sized from the frame before, the dashboard's reveal) has
  // settled once two frames in a row place the same texts and rectangles in
  // the same places (their colours left out: a pulse or a fade that goes on
  // is no layout). False when that never came within `kWorkerBound`. It waits for
  // no worker: wait for an answer with `frames_until` first.
  bool frames_until_settled() {
    const auto give_up = std::chrono::steady_clock::now() + kWorkerBound;
    frame();
    std::vector<Placed> last = layout();
    while (std::chrono::steady_clock::now() < give_up) {
      frame();
      std::vector<Placed> now = layout();
      if (now == last) return true;
      last = std::move(now);
    }
    return false;
  }
  // A text, a rectangle or a clip the frame painted, and where.
  struct Placed {
    std::string text;
    float size = 0;
    Rect box;
    friend bool operator==(const Placed&, const Placed&) = default;
  };
  std::vector<Placed> layout() {
    std::vector<Placed> out;
    std::function<void(const Shape&)> add = [&](const Shape& s) {
      if (const auto* t = std::get_if<TextShape>(&s.kind))
        out.push_back({t->text, t->size, {t->pos.x, t->pos.y, t->pos.x, t->pos.y}});
      else if (const auto* r = std::get_if<RectShape>(&s.kind)) out.push_back({{}, 0, r->rect});
      else if (const auto* c = std::get_if<CompositeShape>(&s.kind))
        for (const auto& part : c->shapes) add(part);
    };
    for (const auto& painted : runner.context().shapes()) {
      out.push_back({{}, 0, painted.clip});
      add(painted.shape);
    }
    return out;
  }
  // A press and a release of the primary button at `p`, each in its frame.
  void click(Point p, PointerButton button = PointerButton::Primary) {
    frame({PointerMoved{p}});
    frame({PointerButtonEvent{p, button, true, {}}});
    frame({PointerButtonEvent{p, button, false, {}}});
  }
  void add_stroke(const std::string& id, const std::string& author = "") {
    core::StrokeData stroke;
    stroke.id = id;
    stroke.author = author;
    stroke.points = {{0.1f, 0.1f}, {0.2f, 0.2f}};
    state().document.markup.strokes[id] = stroke;
    core::write_markup_doc(state().document.markup, *state().document.markup_doc);
  }
  // The texts the frame painted, in order.
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const auto& s : runner.context().shapes())
      if (const auto* t = std::get_if<TextShape>(&s.shape.kind)) out.push_back(t->text);
    return out;
  }
  // Where the frame painted this text; none when it did not.
  std::optional<Point> text_at(const std::string& text) {
    for (const auto& s : runner.context().shapes())
      if (const auto* t = std::get_if<TextShape>(&s.shape.kind); t && t->text == text) return t->pos;
    return std::nullopt;
  }
};

// Frames as the window's loop runs them after an input or a worker's
// answer: the frame that follows it, then more for as long as the last one
// asked for another at once; false when they never stop (60 frames).
template <class Frame>
bool frames_while_asked(Context& context, Frame&& frame) {
  auto& repaint = *context.repaint_signal();
  (void)repaint.take();
  frame();
  for (int frames = 0; frames < 60; ++frames) {
    const auto due = repaint.take();
    if (!due || *due > Clock::now()) return true;
    frame();
  }
  return false;
}

// Adds a row to a table for the life of the scope.
template <class Table>
struct Row {
  Table& table;
  template <class T>
  Row(Table& t, T row) : table(t) {
    table.push_back(std::move(row));
  }
  ~Row() { table.pop_back(); }
};

}  // namespace tolvarine::client::frame
