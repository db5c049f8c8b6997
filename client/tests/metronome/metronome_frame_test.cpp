// The metronome in whole program frames: the tick on both paths of the
// frame body, its key and bar among the chrome, and Space.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "../frame/frame_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/metronome/engine.hpp"

namespace tolvarine::client::metronome {
namespace {

struct MetronomeFrameRig : frame::FrameRig {
  std::shared_ptr<core::PlayerTime> now = std::make_shared<core::PlayerTime>(std::chrono::steady_clock::now());
  MetronomeFrameRig() {
    state().audio_output_mode = core::kAudioSimulatedClock;
    app::record_of<metronome::MetronomeRuntime>(state()).now = [t = now] { return *t; };
    state().history.config.metronome.bpm = 120;  // a bar of 4/4 lasts 2 s
  }
  void advance(double secs) const {
    *now += std::chrono::duration_cast<core::PlayerTime::duration>(std::chrono::duration<double>(secs));
  }
};

TEST(MetronomeFrame, TicksOnBothPathsOfTheFrame) {
  MetronomeFrameRig rig;
  metronome::toggle_metronome(rig.state());
  for (int i = 0; i < 5; ++i) {
    rig.advance(0.5);
    rig.frame();
  }
  EXPECT_EQ(app::record_of<metronome::MetronomeRuntime>(rig.state()).bars_since_start, 1u);
  // Without a document the frame ends early; the metronome still counts.
  rig.state().document.source = app::NoDocument{};
  for (int i = 0; i < 4; ++i) {
    rig.advance(0.5);
    rig.frame();
  }
  EXPECT_EQ(app::record_of<metronome::MetronomeRuntime>(rig.state()).bars_since_start, 2u);
}

TEST(MetronomeFrame, KeyAndBarAmongTheChrome) {
  MetronomeFrameRig rig;
  rig.frame();
  rig.frame();
  const auto rail = chrome::find_rect(rig.runner.context(), "tool_rail");
  const auto key = chrome::find_rect(rig.runner.context(), "metronome_key");
  ASSERT_TRUE(rail);
  ASSERT_TRUE(key);
  EXPECT_FALSE(chrome::find_rect(rig.runner.context(), "metronome_bar"));
  // Below the rail or to its right, never over it.
  EXPECT_TRUE(key->top >= rail->bottom + 6 - 0.5f || key->left >= rail->right + 6 - 0.5f);
  rig.click({(key->left + key->right) / 2, (key->top + key->bottom) / 2});
  rig.frame();
  EXPECT_TRUE(app::record_of<metronome::MetronomeRuntime>(rig.state()).bar_visible);
  EXPECT_TRUE(chrome::find_rect(rig.runner.context(), "metronome_bar"));
  // Space now starts and stops it.
  rig.frame({frame::press(toolkit::Key::Space)});
  EXPECT_EQ(app::record_of<metronome::MetronomeRuntime>(rig.state()).mode, core::MetronomeMode::Local);
  rig.frame({toolkit::KeyEvent{toolkit::Key::Space, false, false, {}}});
  rig.frame({frame::press(toolkit::Key::Space)});
  EXPECT_EQ(app::record_of<metronome::MetronomeRuntime>(rig.state()).mode, core::MetronomeMode::Stopped);
}

}  // namespace
}  // namespace tolvarine::client::metronome
