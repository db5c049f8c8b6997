// The editors over a page in a real OpenGL window under Xvfb. One
// screenshot with the fretboard, violin fingerboard and piano keyboard
// editors, the new-comment field and the barre's fret dial open together:
// each editor's panel covers its part of the white page. Another with the
// chord builder open under a chord stamp, compared with a stored screenshot
// within a tolerance (fonts and antialiasing may differ a little between
// machines); TOLVARINE_WRITE_REFERENCE writes that reference afresh
// (data/make_chord_builder_reference.sh): look at it before committing it.
// TOLVARINE_KEEP_SCREENSHOTS keeps the screenshots in the temporary folder.
// Skipped where no display exists.
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "test_paths.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/board/board.hpp"
#include "tolvarine/client/overlays/diagram_editors.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/overlay_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/client/tools/stamps/chord_stamps.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/core/markup/doc/access.hpp"
#include "tolvarine/core/tools/new_records.hpp"
#include "toolkit/screenshots.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using tolvarine::client::toolkit::expect_like_reference;
using tolvarine::client::toolkit::keep_screenshot;
using tolvarine::client::toolkit::write_reference_if_asked;

namespace tolvarine::client::overlays {

namespace {

constexpr float kWidth = 800, kHeight = 600;

const std::filesystem::path kChordBuilderReference = std::filesystem::path(TOLVARINE_TEST_DATA) /
                                                     "chord_builder_open.png";

// What the last frame showed; the app itself ends with the capture.
struct Seen {
  base::Rect page;
  bool dial_open = false, fretboard_armed = false, keyboard_open = false, chord_builder_open = false;
  std::vector<toolkit::TextShape> texts;
};

// One page of 600 by 800 points at zoom 1 on the board, with the overlay
// states that `open` sets.
struct EditorsApp : toolkit::App {
  app::AppState state = app::construct_app_state(core::LoadedSettings{});
  Seen& seen;
  EditorsApp(toolkit::Context& context, Seen& s, const std::function<void(app::AppState&)>& open) : seen(s) {
    state.document.source = app::LocalDocument{};
    app::record_of<records::ToolbarState>(state).show_tool_settings = false;
    app::record_of<records::ToolbarState>(state).show_tip_bar = false;
    state.document.page_sizes.assign(1, {600, 800});
    state.document.zoom = 1.0f;
    records::reset_page_textures(app::record_of<records::BoardRecord>(state), context.textures(), 1);
    open(state);
  }
  void update(toolkit::Context& context) override {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(kWidth, kHeight));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::Begin("central", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
    ImGui::PopStyleVar();
    board::show_board(state, context);
    ImGui::End();
    if (!app::record_of<records::BoardRecord>(state).page_rects.empty())
      seen.page = app::record_of<records::BoardRecord>(state).page_rects[0];
    seen.dial_open = app::record_of<records::OverlayState>(state).barre_dial.open;
    seen.fretboard_armed = app::record_of<records::OverlayState>(state).fretboard_editor &&
                           app::record_of<records::OverlayState>(state).fretboard_editor->armed;
    seen.keyboard_open = app::record_of<records::OverlayState>(state).piano_keyboard_editor.has_value();
    seen.chord_builder_open = app::record_of<records::OverlayState>(state).chord_builder.open;
    seen.texts.clear();
    std::function<void(const toolkit::Shape&)> visit = [&](const toolkit::Shape& shape) {
      if (const auto* t = std::get_if<toolkit::TextShape>(&shape.kind)) seen.texts.push_back(*t);
      if (const auto* c = std::get_if<toolkit::CompositeShape>(&shape.kind))
        for (const auto& inner : c->shapes) visit(inner);
    };
    for (const auto& painted : context.shapes()) visit(painted.shape);
  }
  void save(toolkit::Storage&) override {}
  std::array<float, 4> clear_color() const override { return {0, 0, 0, 1}; }
};

// `dressed`: with the program's fonts and its theme, as the program starts.
auto capture(Seen& seen, const std::function<void(app::AppState&)>& open, bool dressed = false) {
  return toolkit::capture_frames(
      kWidth, kHeight,
      [&](toolkit::CreationContext& cc) {
        auto app = std::make_unique<EditorsApp>(cc.context, seen, open);
        if (dressed) {
          ui::install_font_definitions(cc.context);
          ui::apply_app_theme(cc.context, app->state.history.config.theme);
        }
        return app;
      },
      4);
}

void open_every_editor(app::AppState& state) {
  auto& o = app::record_of<records::OverlayState>(state);
  core::FretboardDiagramData fretboard;
  fretboard.id = "f";
  fretboard.pos = {0.02f, 0.02f};
  fretboard.num_frets = 4;
  fretboard.starting_fret = 1;
  fretboard.size = 40;
  o.fretboard_editor = records::FretboardEditorState{fretboard, std::nullopt, 0};
  o.violin_fingerboard_editor = records::ViolinFingerboardEditorState{
      core::new_violin_fingerboard("v", "", 0, {0.62f, 0.02f}, core::FingerboardPreset::FirstHigh2, 1, {}),
      std::nullopt, 0};
  core::PianoKeyboardData keyboard;
  keyboard.id = "k";
  keyboard.pos = {0.02f, 0.45f};
  keyboard.octaves = 2;
  keyboard.scale = 1;
  o.piano_keyboard_editor = records::PianoKeyboardEditorState{keyboard, std::nullopt, 0};
  o.comment.anchor = records::PagePoint{0, {0.62f, 0.5f}};
  o.comment.buffer = "Breathe here";
  app::record_of<records::ToolState>(state).ranges.pending_barre = records::PendingBarre{
      0, {0.4f, 0.68f}, {0.6f, 0.68f}};
}

// A stored B♭7♯9/D stamp near the page's top-left corner, opened again.
core::ChordStampData open_chord_builder(app::AppState& state) {
  core::ChordStampData stamp;
  stamp.id = "chord-1";
  stamp.pos = {0.05f, 0.06f};
  stamp.chord = {{core::NoteLetter::B, core::PitchAccidental::Flat},
                 core::ChordKind::Dominant7,
                 {core::ChordAlteration::Sharp9},
                 std::nullopt,
                 core::Pitch{core::NoteLetter::D, core::PitchAccidental::Natural}};
  stamp.color = {28, 66, 150, 255};
  stamp.size = 20;
  core::store_record_in_doc(*state.document.markup_doc, core::markup_maps::chord_stamps, stamp.id, stamp);
  tools::open_page_chord_builder(state, stamp, true);
  return stamp;
}

}  // namespace

TEST(EditorsWindow, EveryEditorOpenOverThePage) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  Seen seen;
  auto shot = capture(seen, open_every_editor);
  ASSERT_TRUE(shot) << shot.error();
  const base::Rect page = seen.page;
  ASSERT_GT(page.width(), 0);
  const auto pixel = [&](float x, float y) {
    const std::size_t i = (std::size_t(y) * shot->width + std::size_t(x)) * 4;
    return std::array<int, 3>{shot->rgba[i], shot->rgba[i + 1], shot->rgba[i + 2]};
  };
  const auto at = [&](float fx, float fy, float dx, float dy) {
    return pixel(page.left + fx * page.width() + dx, page.top + fy * page.height() + dy);
  };
  const std::array<int, 3> white{255, 255, 255};
  // The page itself, away from every editor, is white paper.
  EXPECT_EQ(at(0.45f, 0.3f, 0, 0), white);
  // Inside each panel the page is covered.
  EXPECT_NE(at(0.02f, 0.02f, 60, 60), white);    // fretboard
  EXPECT_NE(at(0.62f, 0.02f, 100, 160), white);  // violin fingerboard
  EXPECT_NE(at(0.02f, 0.45f, 170, 100), white);  // piano keyboard
  EXPECT_NE(at(0.62f, 0.5f, 40, 20), white);     // the new comment
  EXPECT_TRUE(seen.dial_open);                   // the fret dial is up
  EXPECT_TRUE(seen.fretboard_armed);             // and nothing closed
  EXPECT_TRUE(seen.keyboard_open);
  if (HasFailure() || std::getenv("TOLVARINE_KEEP_SCREENSHOTS")) keep_screenshot(*shot, "editors-open.ppm");
}

TEST(EditorsWindow, TheChordBuilderUnderItsStamp) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  Seen seen;
  core::ChordStampData stamp;
  // Later frames find the glyphs the first ones asked the font atlas for.
  auto shot = capture(
      seen, [&](app::AppState& state) { stamp = open_chord_builder(state); }, true);
  ASSERT_TRUE(shot) << shot.error();
  ASSERT_TRUE(seen.chord_builder_open);
  const base::Rect page = seen.page;
  ASSERT_GT(page.width(), 0);
  // The stamp is drawn as texts in its colour; the six rows of the builder
  // stand one under another below them, inside the page.
  float above = 0;
  for (const auto& t : seen.texts)
    if (t.color == toolkit::rgb(stamp.color[0], stamp.color[1], stamp.color[2]))
      above = std::max(above, t.pos.y + t.size);
  ASSERT_GT(above, page.top) << "the stamp is drawn";
  for (const char* row : {"Root", "Chord", "Alter", "Mode", "Bass", "Type a chord"}) {
    SCOPED_TRACE(row);
    const auto it = std::find_if(seen.texts.begin(), seen.texts.end(),
                                 [&](const toolkit::TextShape& t) { return t.text == row; });
    ASSERT_NE(it, seen.texts.end());
    EXPECT_GT(it->pos.y, above);
    EXPECT_GE(it->pos.x, page.left);
    EXPECT_LT(it->pos.x, page.right);
    EXPECT_LT(it->pos.y + it->size, std::min(page.bottom, kHeight));
    above = it->pos.y;
  }
  if (write_reference_if_asked(*shot, kChordBuilderReference))
    GTEST_SKIP() << "reference written to " << kChordBuilderReference;
  expect_like_reference(*shot, kChordBuilderReference);
  if (HasFailure() || std::getenv("TOLVARINE_KEEP_SCREENSHOTS")) keep_screenshot(*shot, "chord-builder-open.ppm");
}

}  // namespace tolvarine::client::overlays
