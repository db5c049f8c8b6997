// The click-track row of the metric ruler's pages in headless frames: play
// and stop, the tempo steps stored and saved, the rail chip of a ruler with
// two rails.
#include "tolvarine/client/ruler_playback/click_track_row.hpp"

#include <gtest/gtest.h>

#include "../chrome/tool_settings/panel_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/ruler_playback/click_track.hpp"
#include "tolvarine/client/tools/ranges/range_records.hpp"

namespace tolvarine::client::ruler_playback {
namespace {

// The middle of the last text drawn as `label` (the tempo's "−" and "+"
// come after the beats').
base::Point last_text_at(chrome::PanelRig& rig, std::string_view label) {
  // The loop keeps overwriting the match, so the last text drawn wins. The added 3 and 5 move the
  // point from the text's corner into its glyphs. A missing label is recorded as a failure and
  // yields the origin, so the test goes on instead of reading an empty optional.
  std::optional<base::Point> at;
  for (const auto& t : rig.shapes<toolkit::TextShape>())
    if (t.text == label) at = base::Point{t.pos.x + 3, t.pos.y + 5};
  EXPECT_TRUE(at) << "no text " << label;
  return at.value_or(base::Point{});
}

TEST(ClickTrackRow, PlayStopAndTempo) {
  chrome::SettingsFile file("click-track-row");
  chrome::PanelRig rig;
  // The config is saved to this test's own file, so the tempo can be read back from disk below.
  rig.state.history.path = file.path;
  // The simulated clock lets the player start on a machine without an audio device.
  rig.state.audio_output_mode = core::kAudioSimulatedClock;
  // 237 lies off the grid of fives: "+" goes to the next multiple, 240, and not to 242. From there
  // "−" gives 235.
  app::record_of<records::ToolState>(rig.state).remembered.metric_ruler_bpm = 237;
  rig.state.document.page_sizes.assign(1, {612, 792});
  rig.tool(core::Tool::MetricRuler);
  rig.show();
  EXPECT_FALSE(rig.has_text("T+B")) << "one rail: no rail chip";
  rig.click(last_text_at(rig, "+"));
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).remembered.metric_ruler_bpm, 240);
  // Loading the file afresh shows that the click itself saved the tempo, not only the state in
  // memory.
  EXPECT_EQ(core::load_history_config(file.path).config.last_metric_ruler_bpm, 240);
  // 240 is the upper end, so a further step leaves it as it is.
  rig.click(last_text_at(rig, "+"));
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).remembered.metric_ruler_bpm, 240);
  rig.click(last_text_at(rig, "−"));
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).remembered.metric_ruler_bpm, 235);
  EXPECT_FALSE(rig.changed) << "the tempo writes no ruler";

  rig.click(rig.text_at("▶"));
  ASSERT_TRUE(app::record_of<ruler_playback::RulerPlaybackRecord>(rig.state).player);
  EXPECT_EQ(app::record_of<ruler_playback::RulerPlaybackRecord>(rig.state).player->shared->state.bpm, 235);
  EXPECT_TRUE(rig.has_text("■"));
  // The step reaches the running player's shared state, 235 to 230, without a stop and a new
  // start.
  rig.click(last_text_at(rig, "−"));
  EXPECT_EQ(app::record_of<ruler_playback::RulerPlaybackRecord>(rig.state).player->shared->state.bpm, 230)
      << "heard at once";
  rig.click(rig.text_at("■"));
  EXPECT_FALSE(app::record_of<ruler_playback::RulerPlaybackRecord>(rig.state).player);
}

// The tempo field between "−" and "+": a drag stops at 40 and at 240, and
// a typed tempo loses its fraction.
TEST(ClickTrackRow, TheTempoFieldDragsAndTypes) {
  chrome::PanelRig rig;
  app::record_of<records::ToolState>(rig.state).remembered.metric_ruler_bpm = 120;
  rig.state.document.page_sizes.assign(1, {612, 792});
  rig.tool(core::Tool::MetricRuler);
  rig.show();
  // Both points are measured once and serve every drag and click below, so the test relies on the
  // row staying put while the number changes.
  const base::Point minus = last_text_at(rig, "−"), plus = last_text_at(rig, "+");
  const base::Point field{(minus.x + plus.x) / 2, minus.y};
  const auto drag_by = [&](float dx) {
    rig.frame({toolkit::PointerMoved{field}});
    rig.frame({toolkit::PointerButtonEvent{field, toolkit::PointerButton::Primary, true, {}}});
    // Counting from 1 to 10 makes the last move land on the point where the button is released. A
    // drag of -2000 moves in steps of 200.
    for (int i = 1; i <= 10; ++i) rig.frame({toolkit::PointerMoved{{field.x + dx * i / 10, field.y}}});
    const base::Point end{field.x + dx, field.y};
    rig.frame({toolkit::PointerButtonEvent{end, toolkit::PointerButton::Primary, false, {}}});
    // Long enough apart that the next press is no double click.
    for (int i = 0; i < 40; ++i) rig.frame();
  };
  // The distance is far beyond what the range needs, so the result shows the limit and not the
  // drag's scale.
  drag_by(-2000);
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).remembered.metric_ruler_bpm, 40);
  drag_by(2000);
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).remembered.metric_ruler_bpm, 240);
  // A double click types: the text is chosen whole and replaced.
  rig.frame({toolkit::PointerMoved{field}});
  // No idle frames lie between the two presses, unlike after a drag, so they count as a double
  // click.
  for (int i = 0; i < 2; ++i) {
    rig.frame({toolkit::PointerButtonEvent{field, toolkit::PointerButton::Primary, true, {}}});
    rig.frame({toolkit::PointerButtonEvent{field, toolkit::PointerButton::Primary, false, {}}});
  }
  rig.frame();
  // 90.7 tells cutting from rounding, which would give 91.
  rig.frame({toolkit::TextEvent{"90.7"}});
  rig.frame({toolkit::KeyEvent{toolkit::Key::Enter, true, false, {}}});
  rig.frame({toolkit::KeyEvent{toolkit::Key::Enter, false, false, {}}});
  rig.frame();
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).remembered.metric_ruler_bpm, 90);
}

TEST(ClickTrackRow, RailChipOfTwoRails) {
  chrome::PanelRig rig;
  // A custom rhythm gives the tool's ruler its second rail, and with it the chip.
  app::record_of<records::ToolState>(rig.state).ranges.ruler_custom_rhythm = true;
  rig.tool(core::Tool::MetricRuler);
  rig.show();
  for (const char* next : {"T", "B", "T+B"}) {
    // Works back from the expected label to the one on show: T+B, T, B and round again. The
    // string_view makes this compare text, not pointers.
    const char* now = next == std::string_view("T") ? "T+B" : next == std::string_view("B") ? "T" : "B";
    rig.click(rig.text_at(now));
    EXPECT_TRUE(rig.has_text(next)) << now << " clicked";
  }
  EXPECT_EQ(app::record_of<ruler_playback::RulerPlaybackRecord>(rig.state).rail_mode, core::RailMode::Both);
}

}  // namespace
}  // namespace tolvarine::client::ruler_playback
