// The playhead on the ruler the click track plays, in headless frames: its
// place along the ruler at the player's position, across the ruler's
// drawing, and nothing on other rulers or pages.
#include <gtest/gtest.h>

#include <chrono>

#include "../paint/paint_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/ruler_playback/click_track.hpp"
#include "tolvarine/core/click_track/ruler_clicks.hpp"
#include "tolvarine/core/rhythm/ruler_layout.hpp"

namespace tolvarine::client {
namespace ruler_playback {
namespace {

using paint::PaintRig;

std::vector<toolkit::LineShape> playheads(const toolkit::FrameShapes& shapes) {
  const toolkit::Color green = toolkit::premultiplied(43, 162, 86, 230);
  std::vector<toolkit::LineShape> out;
  for (const auto& s : shapes)
    if (const auto* l = std::get_if<toolkit::LineShape>(&s.shape.kind); l && l->stroke.color == green)
      out.push_back(*l);
  return out;
}

TEST(RulerPlayhead, AtThePlayersPlaceOnThePlayedRuler) {
  for (float zoom : {1.0f, 2.0f}) {
    PaintRig rig;
    rig.input.zoom = zoom;
    rig.input.page_rect = rig.input.clip_rect = {100, 50, 100 + 400 * zoom, 50 + 600 * zoom};
    core::MetricRulerData r;
    r.id = "ruler-1";
    r.author = "me";
    r.start = {0.75f, 0.5f};  // drawn right to left: the origin is its left end
    r.end = {0.25f, 0.5f};
    r.size = 12;
    r.config.num_beats = 4;
    rig.put(r);
    EXPECT_TRUE(playheads(rig.paint()).empty()) << "nothing plays";

    auto now = std::make_shared<core::PlayerTime>(std::chrono::steady_clock::now());
    rig.state.audio_output_mode = core::kAudioSimulatedClock;
    app::record_of<ruler_playback::RulerPlaybackRecord>(rig.state).simulated_now = [now] { return *now; };
    app::record_of<records::ToolState>(rig.state).selection = core::MarkupKind{core::MarkupVariant::MetricRuler, r.id,
                                                                               0};
    app::record_of<records::ToolState>(rig.state).remembered.metric_ruler_bpm = 120;
    ruler_playback::toggle_ruler_click_track(rig.state);
    ASSERT_TRUE(app::record_of<ruler_playback::RulerPlaybackRecord>(rig.state).player);
    *now += std::chrono::milliseconds(500);  // a quarter of the cycle

    const auto lines = playheads(rig.paint());
    ASSERT_EQ(lines.size(), 1u);
    const core::RulerLayout layout = core::layout_metric_ruler(r.config, 200, 12);
    const float x = 100 + (0.25f * 400 + 0.25f * 200) * zoom;
    const float y = 50 + 300 * zoom;
    EXPECT_NEAR(lines[0].a.x, x, 0.01f);
    EXPECT_NEAR(lines[0].b.x, x, 0.01f);
    EXPECT_NEAR(lines[0].a.y, y + layout.top * zoom, 0.01f);
    EXPECT_NEAR(lines[0].b.y, y + layout.bottom * zoom, 0.01f);
    EXPECT_FLOAT_EQ(lines[0].stroke.width, 1.5f * zoom);

    // Another page shows none.
    rig.input.page_index = 1;
    EXPECT_TRUE(playheads(rig.paint()).empty());
    rig.input.page_index = 0;
    // Nor does a ruler other than the one played.
    app::record_of<ruler_playback::RulerPlaybackRecord>(rig.state).target = "another";
    EXPECT_TRUE(playheads(rig.paint()).empty());
  }
}

}  // namespace
}  // namespace ruler_playback
}  // namespace tolvarine::client
