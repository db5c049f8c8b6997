// Space with the passage audition tool in whole frames: it plays, pauses and
// resumes the selected passage, and does nothing to it with another tool.
// The player renders on a std::thread of its own.
#include <thread>

#include "../playback/playback_rig.hpp"
#include "frame/frame_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/audition/audition.hpp"
#include "tolvarine/client/records/tool_state.hpp"

namespace frame_test {
namespace {

TEST(AuditionKeys, SpacePlaysAndPausesThePassageWhileItsToolIsInUse) {
  FrameRig rig;
  tolvarine::client::test::HandClock clock;
  auto& state = rig.state();
  clock.attach(state);
  tolvarine::client::test::open_three_pages(state);
  state.history.config.enable_experimental_audition = true;
  app::record_of<tools::ToolState>(state).active_tool = tools::kPassageAuditionTool;
  const auto& page = state.document.reading->pages[0];
  app::select_audition_region(state, 0, page.measures[0].x0, page.staves[0].top, page.measures[0].x1,
                              page.staves[0].bottom);
  rig.frame();
  const auto playing = [&] {
    return app::record_of<app::AuditionRecord>(state).player &&
           !tolvarine::core::score_player_is_stopped(*app::record_of<app::AuditionRecord>(state).player);
  };
  rig.frame({press(Key::Space)});
  rig.frame();
  EXPECT_TRUE(playing());
  rig.frame({press(Key::Space)});
  rig.frame();
  EXPECT_TRUE(app::record_of<app::AuditionRecord>(state).player);
  EXPECT_FALSE(playing()) << "paused";
  rig.frame({press(Key::Space)});
  rig.frame();
  EXPECT_TRUE(playing()) << "resumed";

  // Another tool puts the audition away; Space then leaves it alone.
  app::record_of<tools::ToolState>(state).active_tool = 1;
  rig.frame();
  EXPECT_FALSE(app::record_of<app::AuditionRecord>(state).region);
  rig.frame({press(Key::Space)});
  rig.frame();
  EXPECT_FALSE(app::record_of<app::AuditionRecord>(state).player);
}

}  // namespace
}  // namespace frame_test
