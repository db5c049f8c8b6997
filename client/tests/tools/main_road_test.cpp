// The main road of drawing on a score, in headless frames of the whole
// program: open an engraved score, draw with the pencil, rule a straight
// line, type a text box, move a stroke, erase another and undo the erase,
// close; the annotation file beside the score then reads back as exactly
// those marks.

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "first_run.hpp"
#include "test_paths.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/program/shell_app.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/core/sidecar/file.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;
namespace fs = std::filesystem;

namespace tolvarine::client::tools {

namespace {

const fs::path kSource = TOLVARINE_SOURCE_DIR;

struct ProgramRig {
  fs::path dir;
  HeadlessRunner runner{base::Rect{0, 0, 1280, 1024}};
  program::Shell* shell = nullptr;
  ProgramRig() {
    dir = fs::temp_directory_path() / ("tolvarine-road-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "scores");
    core::LoadedSettings settings = core::load_history_config(dir / "history.json");
    settings.config.username = "ann";
    runner.create([&](CreationContext&) {
      auto s = std::make_unique<program::Shell>(
          app::construct_app_state(tolvarine::client::test::picker_answered(std::move(settings))));
      shell = s.get();
      return std::unique_ptr<App>(std::move(s));
    });
  }
  ~ProgramRig() { fs::remove_all(dir); }
  app::AppState& state() { return shell->state(); }
  void frame(std::vector<RawEvent> events = {}) { runner.frame(std::move(events)); }
  // Frames until `done` holds (a minute at most: the page worker is slow on
  // a loaded machine).
  bool frames_until(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < until) {
      frame();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  // Frames until the first page is laid out with its picture.
  bool wait_for_page() {
    return frames_until([&] {
      const auto& b = app::record_of<records::BoardRecord>(state());
      return !b.page_rects.empty() && !b.page_textures.empty() && !state().document.page_render_started;
    });
  }
  // The LilyPond violin page opened as scores/Etude.pdf, once it is drawn.
  bool open_etude() {
    const fs::path pdf = dir / "scores/Etude.pdf";
    fs::copy_file(kSource / "score_reader/tests/data/ly_violin.pdf", pdf);
    app::open_document(state(), runner.context(), pdf);
    return wait_for_page();
  }
  base::Point at(float x, float y) {
    const base::Rect r = app::record_of<records::BoardRecord>(state()).page_rects.at(0);
    return {r.left + x * r.width(), r.top + y * r.height()};
  }
  void key(Key k, Modifiers m = {}) {
    frame({KeyEvent{k, true, false, m}});
    frame({KeyEvent{k, false, false, m}});
  }
  void drag(base::Point a, base::Point b) {
    frame({PointerMoved{a}});
    frame({PointerButtonEvent{a, PointerButton::Primary, true, {}}});
    for (int i = 1; i <= 10; ++i) {
      const float t = static_cast<float>(i) / 10;
      frame({PointerMoved{{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}}});
    }
    frame({PointerButtonEvent{b, PointerButton::Primary, false, {}}});
    frame();
  }
  void tap(base::Point p) {
    frame({PointerMoved{p}});
    frame({PointerButtonEvent{p, PointerButton::Primary, true, {}}});
    frame({PointerButtonEvent{p, PointerButton::Primary, false, {}}});
    frame();
  }
};

TEST(MainRoad, DrawTypeMoveEraseUndoAndReopen) {
  ProgramRig rig;
  ASSERT_TRUE(rig.open_etude());

  rig.key(Key::P);
  ASSERT_EQ(app::record_of<records::ToolState>(rig.state()).active_tool, core::tool_byte(core::Tool::Pen));
  for (float y : {0.30f, 0.40f, 0.50f}) rig.drag(rig.at(0.30f, y), rig.at(0.60f, y + 0.02f));
  app::record_of<records::ToolState>(rig.state()).pen_straight_line = true;
  rig.drag(rig.at(0.30f, 0.65f), rig.at(0.70f, 0.65f));
  app::record_of<records::ToolState>(rig.state()).pen_straight_line = false;

  rig.key(Key::T);
  ASSERT_EQ(app::record_of<records::ToolState>(rig.state()).active_tool, core::tool_byte(core::Tool::Text));
  rig.tap(rig.at(0.70f, 0.20f));
  rig.frame({TextEvent{"Allegro"}});
  rig.key(Key::Enter);
  rig.frame();
  EXPECT_FALSE(app::record_of<records::ToolState>(rig.state()).text_editor_anchor);

  rig.key(Key::V);
  ASSERT_EQ(app::record_of<records::ToolState>(rig.state()).active_tool, core::tool_byte(core::Tool::Mover));
  rig.drag(rig.at(0.45f, 0.31f), rig.at(0.45f, 0.26f));  // the first stroke, up by 0.05

  rig.key(Key::E);
  ASSERT_EQ(app::record_of<records::ToolState>(rig.state()).active_tool, core::tool_byte(core::Tool::Eraser));
  rig.tap(rig.at(0.45f, 0.41f));  // the second stroke
  EXPECT_EQ(rig.state().document.markup.strokes.size(), 3u);
  Modifiers ctrl;
  ctrl.ctrl = ctrl.command = true;
  rig.key(Key::Z, ctrl);
  EXPECT_EQ(rig.state().document.markup.strokes.size(), 4u);

  app::save_annotations(rig.state());
  app::close_document(rig.state());

  auto saved = core::read_sidecar_file(rig.dir / "scores/Etude.zelk");
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->strokes.size(), 4u);
  std::vector<float> first_ys;
  std::size_t straight = 0;
  for (const auto& [id, s] : saved->strokes) {
    EXPECT_EQ(s.author, "ann");
    EXPECT_EQ(s.page_index, 0);
    ASSERT_FALSE(s.points.empty());
    first_ys.push_back(s.points.front().y);
    if (s.points.size() == 2) ++straight;
  }
  std::sort(first_ys.begin(), first_ys.end());
  EXPECT_EQ(straight, 1u);
  EXPECT_NEAR(first_ys[0], 0.25f, 0.01f);  // moved up from 0.30
  EXPECT_NEAR(first_ys[1], 0.40f, 0.01f);
  EXPECT_NEAR(first_ys[2], 0.50f, 0.01f);
  EXPECT_NEAR(first_ys[3], 0.65f, 0.01f);
  ASSERT_EQ(saved->texts.size(), 1u);
  const core::TextData& text = saved->texts.begin()->second;
  EXPECT_EQ(text.text, "Allegro");
  EXPECT_EQ(text.author, "ann");
  EXPECT_NEAR(text.pos.x, 0.70f, 0.01f);
  EXPECT_NEAR(text.pos.y, 0.20f, 0.01f);
  EXPECT_TRUE(saved->barres.empty());
  EXPECT_TRUE(saved->comments.empty());
}

}  // namespace

// Keys typed faster than the frames come (a loaded display gathers them into
// one frame's events): the text box takes what was typed before Enter, and
// the letter after it picks its tool, as when each key had a frame.
TEST(MainRoad, KeysOfOneFrameReachTheTextBoxAndTheToolsInOrder) {
  ProgramRig rig;
  ASSERT_TRUE(rig.open_etude());
  rig.key(Key::T);
  rig.tap(rig.at(0.70f, 0.20f));
  ASSERT_TRUE(app::record_of<records::ToolState>(rig.state()).text_editor_anchor);
  rig.frame({TextEvent{"Allegro"}, KeyEvent{Key::Enter, true, false, {}}, KeyEvent{Key::Enter, false, false, {}},
             KeyEvent{Key::V, true, false, {}}, TextEvent{"v"}, KeyEvent{Key::V, false, false, {}}});
  for (int i = 0; i < 4; ++i) rig.frame();
  EXPECT_FALSE(app::record_of<records::ToolState>(rig.state()).text_editor_anchor);
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state()).active_tool, core::tool_byte(core::Tool::Mover));
  ASSERT_EQ(rig.state().document.markup.texts.size(), 1u);
  EXPECT_EQ(rig.state().document.markup.texts.begin()->second.text, "Allegro");
}

// A text box is typed as it will look: at its size times the zoom and in its
// colour, frame after frame, as the box then shows it on the page.
TEST(MainRoad, ATextBoxIsTypedAsItWillLook) {
  ProgramRig rig;
  ASSERT_TRUE(rig.open_etude());
  auto& t = app::record_of<records::ToolState>(rig.state());
  rig.key(Key::T);
  t.remembered.text_color = {200, 30, 40, 255};
  t.remembered.text_size = 16;
  rig.tap(rig.at(0.30f, 0.20f));
  ASSERT_TRUE(t.text_editor_anchor);
  rig.frame({TextEvent{"Allegro"}});
  const base::Rect page = app::record_of<records::BoardRecord>(rig.state()).page_rects.at(0);
  const float zoom = page.width() / rig.state().document.page_sizes.at(0).first;
  const ImU32 ink = IM_COL32(200, 30, 40, 255);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    rig.frame();
    const ImGuiWindow* editor = ImGui::FindWindowByName("##text_editor_0");
    ASSERT_TRUE(editor);
    EXPECT_NEAR(GImGui->FontBaseSize * editor->FontWindowScale, 16 * zoom, 0.5f) << "the box's size at this zoom";
    bool inked = false;
    for (const ImGuiWindow* w : GImGui->Windows) {
      if (!w->Active || !std::string_view(w->Name).starts_with("##text_editor_0")) continue;
      for (const ImDrawVert& v : w->DrawList->VtxBuffer) inked |= v.col == ink;
    }
    EXPECT_TRUE(inked) << "typed in the box's colour";
  }
  rig.key(Key::Enter);
  rig.frame();
  ASSERT_EQ(rig.state().document.markup.texts.size(), 1u);
  bool painted = false;
  for (const auto& s : rig.runner.context().shapes())
    if (const auto* text = std::get_if<TextShape>(&s.shape.kind); text && text->text == "Allegro") {
      painted = true;
      EXPECT_NEAR(text->size, 16 * zoom, 0.5f);
      EXPECT_EQ(text->color, (toolkit::Color{200, 30, 40, 255}));
    }
  EXPECT_TRUE(painted);
}

// A stroke drawn faster than the frames come (a loaded machine gathers the
// press and the first moves, or the last moves and the release, into one
// frame's events) starts where the press was and ends where the pointer
// was let go, as when each event had a frame of its own.
TEST(MainRoad, AStrokeFasterThanTheFramesKeepsItsStartAndItsEnd) {
  ProgramRig rig;
  ASSERT_TRUE(rig.open_etude());
  rig.key(Key::P);
  const auto along = [&](int step) { return rig.at(0.30f + 0.025f * static_cast<float>(step), 0.40f); };
  const auto press = [](base::Point p, bool down) { return PointerButtonEvent{p, PointerButton::Primary, down, {}}; };
  rig.frame({PointerMoved{along(0)}});
  rig.frame({press(along(0), true), PointerMoved{along(1)}, PointerMoved{along(2)}});
  for (int step = 3; step < 10; ++step) rig.frame({PointerMoved{along(step)}});
  rig.frame({PointerMoved{along(10)}, PointerMoved{along(12)}, press(along(12), false)});
  auto& strokes = rig.state().document.markup.strokes;
  // The events held back come in the next frames.
  (void)rig.frames_until([&] { return !strokes.empty(); });
  ASSERT_EQ(strokes.size(), 1u);
  const core::StrokeData& stroke = strokes.begin()->second;
  ASSERT_GE(stroke.points.size(), 2u);
  EXPECT_NEAR(stroke.points.front().x, 0.30f, 0.002f) << "where the press was";
  EXPECT_NEAR(stroke.points.back().x, 0.60f, 0.002f) << "where the pointer was let go";
  for (const core::Point& p : stroke.points) EXPECT_NEAR(p.y, 0.40f, 0.002f);
}

// A tool's key pressed as the pointer is let go (a loaded machine gathers
// the release and the key into one frame's events): the stroke ends with
// the tool it was drawn with, and the key then picks its tool.
TEST(MainRoad, AKeyAfterTheReleaseEndsTheDragFirst) {
  const auto press = [](base::Point p, bool down) { return PointerButtonEvent{p, PointerButton::Primary, down, {}}; };
  struct Case {
    const char* what;
    Key drawn_with, next;
    core::Tool next_tool;
  };
  const Case cases[] = {
      {"a pen stroke, then the text tool", Key::P, Key::T, core::Tool::Text},
      {"a pen stroke, then the eraser", Key::P, Key::E, core::Tool::Eraser},
      {"a magic pen stroke, then the mover", Key::W, Key::V, core::Tool::Mover},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRig rig;
    ASSERT_TRUE(rig.open_etude());
    rig.key(c.drawn_with);
    const auto along = [&](int step) { return rig.at(0.30f + 0.025f * static_cast<float>(step), 0.40f); };
    rig.frame({PointerMoved{along(0)}});
    rig.frame({press(along(0), true)});
    for (int step = 1; step <= 10; ++step) rig.frame({PointerMoved{along(step)}});
    rig.frame({press(along(10), false), KeyEvent{c.next, true, false, {}}, KeyEvent{c.next, false, false, {}}});
    auto& strokes = rig.state().document.markup.strokes;
    // The events held back come in the next frames.
    (void)rig.frames_until([&] {
      return !strokes.empty() &&
             app::record_of<records::ToolState>(rig.state()).active_tool == core::tool_byte(c.next_tool);
    });
    EXPECT_EQ(strokes.size(), 1u) << "the stroke is kept";
    EXPECT_FALSE(app::record_of<records::ToolState>(rig.state()).live_stroke) << "no stroke left half drawn";
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state()).active_tool, core::tool_byte(c.next_tool));
  }
}

}  // namespace tolvarine::client::tools
