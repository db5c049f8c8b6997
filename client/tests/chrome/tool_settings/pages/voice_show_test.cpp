// The voice highlighter's "Show" chips in headless frames: every voice, or
// one voice alone (the one an audition and the score's playback solo).
#include <gtest/gtest.h>

#include "../panel_rig.hpp"

#include <filesystem>
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"

namespace tolvarine::client::chrome {
namespace {

TEST(VoiceShow, TheChipsChooseOneVoiceOrAllAndSaveNothing) {
  // A screen wide enough for the page's whole row.
  toolkit::HeadlessRunner runner{base::Rect{0, 0, 1800, 600}};
  ui::install_font_definitions(runner.context());
  app::AppState state = app::construct_app_state(core::LoadedSettings{});
  state.document.source = app::LocalDocument{};
  SettingsFile file{"voice-show"};
  state.history.path = file.path;
  app::record_of<records::ToolState>(state).active_tool = core::tool_byte(core::Tool::VoiceHighlighter);
  const auto frame = [&](std::vector<toolkit::RawEvent> events = {}) {
    runner.frame_of(
        [&](toolkit::Context& c) {
          (void)tool_settings_panel(state, c, {0, 26, 1800, 600});
        },
        std::move(events));
  };
  // The last text drawn as `label`: the "Show" chips come after the voice buttons.
  const auto text_at = [&](std::string_view label) {
    std::optional<base::Point> at;
    for (const auto& s : runner.context().shapes())
      if (const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind); t && t->text == label)
        at = base::Point{t->pos.x + 3, t->pos.y + 5};
    return at;
  };
  frame();
  frame();
  ASSERT_TRUE(text_at("Show"));
  const std::uint8_t pen_voice = app::record_of<records::ToolState>(state).remembered.voice;
  struct Case {
    const char* chip;
    bool on;
    std::uint8_t voice;
  };
  for (const Case& c :
       {Case{"Bass", true, 2}, Case{"Inner", true, 3}, Case{"All", false, 0}, Case{"Melody", true, 1}}) {
    const auto at = text_at(c.chip);
    ASSERT_TRUE(at) << c.chip;
    frame({toolkit::PointerMoved{*at}});
    frame({toolkit::PointerButtonEvent{*at, toolkit::PointerButton::Primary, true, {}}});
    frame({toolkit::PointerButtonEvent{*at, toolkit::PointerButton::Primary, false, {}}});
    frame();
    EXPECT_EQ(app::record_of<records::PaintState>(state).voice_show.on, c.on) << c.chip;
    if (c.on) {
      EXPECT_EQ(app::record_of<records::PaintState>(state).voice_show.voice, c.voice) << c.chip;
    }
  }
  EXPECT_EQ(app::record_of<records::ToolState>(state).remembered.voice, pen_voice) << "the voice drawn with stays";
  EXPECT_FALSE(std::filesystem::exists(file.path)) << "nothing saved";
}

}  // namespace
}  // namespace tolvarine::client::chrome
