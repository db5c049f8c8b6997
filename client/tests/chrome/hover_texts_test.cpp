// The hover texts of the chrome in headless frames of the whole program: a
// tip of a button at the window's right edge stays inside the window, and
// the texts name the keys of this platform (Ctrl, never Cmd).
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frame/frame_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/board/board.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/tips.hpp"
#include "tolvarine/client/records/board_record.hpp"

namespace tolvarine::client::chrome {
namespace {

// The hover popups shown in this frame.
std::vector<base::Rect> shown_tips() {
  std::vector<base::Rect> out;
  for (ImGuiWindow* w : GImGui->Windows)
    if (w->Active && !w->Hidden && std::string(w->Name).starts_with("##chrome_tooltip"))
      out.push_back({w->Pos.x, w->Pos.y, w->Pos.x + w->Size.x, w->Pos.y + w->Size.y});
  return out;
}

TEST(HoverTexts, TheTipsOfTheZoomButtonsStayInsideTheWindow) {
  const struct {
    const char* button;
    const char* text;  // a word of its tip
  } buttons[] = {{"zoom_in", "scroll to zoom"}, {"zoom_out", "back to 100%"}};
  for (const base::Rect screen : {base::Rect{0, 0, 800, 600}, base::Rect{0, 0, 1280, 1024}}) {
    for (const auto& b : buttons) {
      SCOPED_TRACE(std::string(b.button) + " at " + std::to_string(static_cast<int>(screen.right)));
      frame::FrameRig rig(screen);
      rig.state().document.page_sizes.assign(2, {595, 842});
      records::reset_page_textures(app::record_of<records::BoardRecord>(rig.state()), rig.runner.context().textures(),
                                   2);
      rig.frame();
      const auto r = chrome::find_rect(rig.runner.context(), b.button);
      ASSERT_TRUE(r);
      const base::Point over{(r->left + r->right) / 2, (r->top + r->bottom) / 2};
      rig.frame({toolkit::PointerMoved{over}});
      const auto tip_painted = [&] {
        for (const auto& t : rig.texts())
          if (t.find(b.text) != std::string::npos) return true;
        return false;
      };
      ASSERT_TRUE(rig.frames_until([&] { return tip_painted() && !shown_tips().empty(); }));
      for (const auto& t : rig.texts()) EXPECT_EQ(t.find("Cmd"), std::string::npos) << t;
      for (const base::Rect& tip : shown_tips()) {
        EXPECT_GE(tip.left, screen.left);
        EXPECT_LE(tip.right, screen.right + 0.5f) << "the tip runs past the window's right edge";
        EXPECT_LE(tip.bottom, screen.bottom + 0.5f);
      }
    }
  }
}

TEST(HoverTexts, TheTipsNameCtrlNotCmd) {
  for (std::uint8_t tool = 0; tool < 40; ++tool)
    for (const char* tip : chrome::tips_of_tool(tool))
      EXPECT_EQ(std::string(tip).find("Cmd"), std::string::npos) << tip;
  for (std::uint8_t context = 0; context < 5; ++context)
    for (const auto& tip : chrome::tips_for_context(context, {})) EXPECT_EQ(tip.find("Cmd"), std::string::npos) << tip;
}

}  // namespace
}  // namespace tolvarine::client::chrome
