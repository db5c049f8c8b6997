// Space with the passage audition tool in whole frames: it plays, pauses and
// resumes the selected passage, and does nothing to it with another tool.
// The player renders on a std::thread of its own.
#include <thread>

#include "../playback/playback_rig.hpp"
#include "frame/frame_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/audition/audition.hpp"
#include "tolvarine/client/records/tool_state.hpp"

namespace tolvarine::client::audition {
namespace {

TEST(AuditionKeys, SpacePlaysAndPausesThePassageWhileItsToolIsInUse) {
  frame::FrameRig rig;
  tolvarine::client::playback::HandClock clock;
  auto& state = rig.state();
  clock.attach(state);
  tolvarine::client::playback::open_three_pages(state);
  state.history.config.enable_experimental_audition = true;
  app::record_of<records::ToolState>(state).active_tool = records::kPassageAuditionTool;
  const auto& page = state.document.reading->pages[0];
  audition::select_region(state, 0, page.measures[0].x0, page.staves[0].top, page.measures[0].x1,
                          page.staves[0].bottom);
  rig.frame();
  const auto playing = [&] {
    return app::record_of<audition::AuditionRecord>(state).player &&
           !tolvarine::core::score_player_is_stopped(*app::record_of<audition::AuditionRecord>(state).player);
  };
  rig.frame({frame::press(toolkit::Key::Space)});
  rig.frame();
  EXPECT_TRUE(playing());
  rig.frame({frame::press(toolkit::Key::Space)});
  rig.frame();
  EXPECT_TRUE(app::record_of<audition::AuditionRecord>(state).player);
  EXPECT_FALSE(playing()) << "paused";
  rig.frame({frame::press(toolkit::Key::Space)});
  rig.frame();
  EXPECT_TRUE(playing()) << "resumed";

  // Another tool puts the audition away; Space then leaves it alone.
  app::record_of<records::ToolState>(state).active_tool = 1;
  rig.frame();
  EXPECT_FALSE(app::record_of<audition::AuditionRecord>(state).region);
  rig.frame({frame::press(toolkit::Key::Space)});
  rig.frame();
  EXPECT_FALSE(app::record_of<audition::AuditionRecord>(state).player);
}

}  // namespace
}  // namespace tolvarine::client::audition
