// The score's name in full screen, in headless frames of the whole program:
// outside full screen only the top row shows it; in full screen the caption
// shows it for its first seconds, fades, and comes back while the pointer
// rests by the top edge; a room shows its own name; nothing without a score.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "frame/frame_rig.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/chrome/menus/title_caption.hpp"

namespace tolvarine::client::frame {
namespace {

struct CaptionRig : FrameRig {
  CaptionRig() : FrameRig({0, 0, 1000, 700}) { state().document.path = "/scores/Violin Study.pdf"; }
  std::size_t shown(const std::string& text) {
    const auto t = texts();
    return static_cast<std::size_t>(std::count(t.begin(), t.end(), text));
  }
  // Frames over `secs` seconds.
  void wait(double secs) {
    for (int i = 0; i < static_cast<int>(secs * 10); ++i) runner.frame({}, {}, 0.1);
  }
};

TEST(TitleCaption, FullScreenShowsTheNameFirstAndThenByTheTopEdge) {
  CaptionRig rig;
  rig.frame({toolkit::PointerMoved{{500, 400}}});
  rig.frame();
  EXPECT_EQ(rig.shown("Violin Study"), 1u) << "the top row's title only";

  rig.state().shell.fullscreen = true;
  rig.frame();
  rig.frame();
  ASSERT_EQ(rig.shown("Violin Study"), 1u) << "the caption, the top row hidden";
  const auto at = rig.text_at("Violin Study");
  ASSERT_TRUE(at);
  EXPECT_LT(at->y, 40);
  EXPECT_NEAR(at->x, 500, 120) << "at the top centre";

  rig.wait(chrome::kTitleCaptionSeconds + 0.5);
  EXPECT_EQ(rig.shown("Violin Study"), 0u) << "gone once its first seconds are over";
  rig.frame({toolkit::PointerMoved{{700, 12}}});
  rig.wait(0.5);
  EXPECT_EQ(rig.shown("Violin Study"), 1u) << "back while the pointer is by the top edge";
  // The caption takes no input: the pointer over it reaches what lies below.
  rig.frame({toolkit::PointerMoved{{500, 20}}});
  EXPECT_EQ(
      std::string(ImGui::GetCurrentContext()->HoveredWindow ? ImGui::GetCurrentContext()->HoveredWindow->Name : "")
          .rfind("title_caption", 0),
      std::string::npos);
  rig.frame({toolkit::PointerMoved{{700, 300}}});
  rig.wait(0.5);
  EXPECT_EQ(rig.shown("Violin Study"), 0u);

  // Leaving full screen and coming back shows it again at first.
  rig.state().shell.fullscreen = false;
  rig.frame();
  rig.state().shell.fullscreen = true;
  rig.frame();
  rig.frame();
  EXPECT_EQ(rig.shown("Violin Study"), 1u);
}

TEST(TitleCaption, ARoomShowsItsNameAndNoScoreShowsNothing) {
  CaptionRig rig;
  rig.state().shell.fullscreen = true;
  app::RoomDocument room;
  room.room_code = "ABC123";
  room.room_name = "Thursday quartet";
  rig.state().document.source = room;
  rig.frame();
  rig.frame();
  EXPECT_EQ(rig.shown("Thursday quartet"), 1u);
  EXPECT_EQ(rig.shown("Violin Study"), 0u);

  rig.state().document.source = app::NoDocument{};
  rig.frame();
  rig.frame();
  for (const std::string& t : rig.texts()) EXPECT_NE(t, "Thursday quartet");
  EXPECT_EQ(rig.shown("Violin Study"), 0u);
}

}  // namespace
}  // namespace tolvarine::client::frame
