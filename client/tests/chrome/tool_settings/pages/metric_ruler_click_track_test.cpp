// The click-track row of the metric ruler's pages in headless frames: play
// and stop, the tempo steps stored and saved, the rail chip of a ruler with
// two rails.
#include "tolvarine/client/chrome/tool_settings/pages/metric_ruler_click_track.hpp"

#include <gtest/gtest.h>

#include "../panel_rig.hpp"
#include "tolvarine/client/tools/ranges/range_records.hpp"

namespace tolvarine::client::chrome {
namespace {

// The middle of the last text drawn as `label` (the tempo's "−" and "+"
// come after the beats').
base::Point last_text_at(PanelRig& rig, std::string_view label) {
  std::optional<base::Point> at;
  for (const auto& t : rig.shapes<TextShape>())
    if (t.text == label) at = base::Point{t.pos.x + 3, t.pos.y + 5};
  EXPECT_TRUE(at) << "no text " << label;
  return at.value_or(base::Point{});
}

TEST(ClickTrackRow, PlayStopAndTempo) {
  SettingsFile file("click-track-row");
  PanelRig rig;
  rig.state.history.path = file.path;
  rig.state.audio_output_mode = core::kAudioSimulatedClock;
  rig.state.tools.remembered.metric_ruler_bpm = 237;
  rig.state.document.page_sizes.assign(1, {612, 792});
  rig.tool(Tool::MetricRuler);
  rig.show();
  EXPECT_FALSE(rig.has_text("T+B")) << "one rail: no rail chip";
  rig.click(last_text_at(rig, "+"));
  EXPECT_EQ(rig.state.tools.remembered.metric_ruler_bpm, 240);
  EXPECT_EQ(core::load_history_config(file.path).config.last_metric_ruler_bpm, 240);
  rig.click(last_text_at(rig, "+"));
  EXPECT_EQ(rig.state.tools.remembered.metric_ruler_bpm, 240);
  rig.click(last_text_at(rig, "−"));
  EXPECT_EQ(rig.state.tools.remembered.metric_ruler_bpm, 235);
  EXPECT_FALSE(rig.changed) << "the tempo writes no ruler";

  rig.click(rig.text_at("▶"));
  ASSERT_TRUE(rig.state.ruler_playback.player);
  EXPECT_EQ(rig.state.ruler_playback.player->shared->state.bpm, 235);
  EXPECT_TRUE(rig.has_text("■"));
  rig.click(last_text_at(rig, "−"));
  EXPECT_EQ(rig.state.ruler_playback.player->shared->state.bpm, 230) << "heard at once";
  rig.click(rig.text_at("■"));
  EXPECT_FALSE(rig.state.ruler_playback.player);
}

TEST(ClickTrackRow, RailChipOfTwoRails) {
  PanelRig rig;
  rig.state.tools.ranges.ruler_custom_rhythm = true;
  rig.tool(Tool::MetricRuler);
  rig.show();
  for (const char* next : {"T", "B", "T+B"}) {
    const char* now = next == std::string_view("T") ? "T+B" : next == std::string_view("B") ? "T" : "B";
    rig.click(rig.text_at(now));
    EXPECT_TRUE(rig.has_text(next)) << now << " clicked";
  }
  EXPECT_EQ(rig.state.ruler_playback.rail_mode, core::RailMode::Both);
}

}  // namespace
}  // namespace tolvarine::client::chrome
