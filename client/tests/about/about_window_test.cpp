// The About window: opened from the Help menu, its texts, its links' slots
// and the ways it closes.
#include <imgui.h>
#include <imgui_internal.h>

#include "frame/frame_rig.hpp"
#include "tolvarine/client/about/about_window.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/frame/window_state.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client::about {
namespace {

// Scans the shapes of the context's painted output for a rectangle filled with frame::kShieldColor
// and stops at the first one. The answer describes frames already run, so a test that changes the
// window's flag has to run a frame before asking.
bool shield_painted(frame::FrameRig& rig) {
  for (const auto& s : rig.runner.context().shapes())
    if (const auto* r = std::get_if<toolkit::RectShape>(&s.shape.kind); r && r->fill == frame::kShieldColor)
      return true;
  return false;
}

TEST(AboutWindow, OpensFromTheHelpMenuAndShowsTheVersions) {
  frame::FrameRig rig;
  rig.frame();
  // The title's rectangle is looked up by its key in what the frame before has drawn, so that
  // frame has to come first. The click then lands 4 points inside its top left corner.
  const std::optional<base::Rect> help = chrome::find_rect(rig.runner.context(), "menu:Help");
  ASSERT_TRUE(help);
  rig.click({help->left + 4, help->top + 4});
  rig.frame();
  const std::optional<base::Point> row = rig.text_at("About Tolvarine");
  ASSERT_TRUE(row) << "the Help menu's row";
  rig.click(frame::nudge(*row));
  ASSERT_TRUE(app::record_of<frame::FrameWindowsRecord>(rig.state()).about_modal_open);
  rig.frame();
  rig.frame();
  const std::vector<std::string> texts = rig.texts();
  for (const char* t : {"About Tolvarine", "Real-time collaborative sheet music and score editor.", "INSTALLED VERSION",
                        "LATEST VERSION", "AUTHORS", "Tolvarine Team <support@tolvarine.app>", "Tolvarine Website",
                        "Read the Maker's Story", "Close"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
  // Both labels show the same version here, so the text has to be painted twice. It is compared
  // whole: another version number, even 0.1.86, brings the count to 0.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "0.1.85"), 2) << "installed and latest";
  EXPECT_TRUE(shield_painted(rig));
  // Choosing the row again leaves it open.
  std::vector<chrome::MenuEntry> help_rows;
  for (const auto& rows : registry::registry().rows_of(registry::Menu::Help))
    rows(rig.state(), rig.runner.context(), help_rows);
  // The action is called directly, without opening the menu, while the flag is already true. An
  // action that toggled the flag instead of setting it would close the window and fail the next
  // check.
  chrome::find_menu_entry(help_rows, "About Tolvarine")->action(rig.state(), rig.runner.context());
  EXPECT_TRUE(app::record_of<frame::FrameWindowsRecord>(rig.state()).about_modal_open);
}

TEST(AboutWindow, EscapeTheCloseButtonAndTheCrossCloseIt) {
  frame::FrameRig rig;
  app::record_of<frame::FrameWindowsRecord>(rig.state()).about_modal_open = true;
  rig.frame();
  rig.frame();
  ASSERT_TRUE(rig.text_at("INSTALLED VERSION"));
  rig.frame({frame::press(toolkit::Key::Escape)});
  EXPECT_FALSE(app::record_of<frame::FrameWindowsRecord>(rig.state()).about_modal_open)
      << "closed in the frame of the key";
  // The flag falls in the frame that takes the key. One more frame without the window is run
  // before its text and shield are expected to be gone.
  rig.frame();
  EXPECT_FALSE(rig.text_at("About Tolvarine"));
  EXPECT_FALSE(shield_painted(rig));

  app::record_of<frame::FrameWindowsRecord>(rig.state()).about_modal_open = true;
  rig.frame();
  rig.frame();
  ASSERT_TRUE(rig.text_at("Close"));
  rig.click(frame::nudge(*rig.text_at("Close")));
  EXPECT_FALSE(app::record_of<frame::FrameWindowsRecord>(rig.state()).about_modal_open);

  app::record_of<frame::FrameWindowsRecord>(rig.state()).about_modal_open = true;
  rig.frame();
  rig.frame();
  // The cross: two 1.4-point lines at the right end of the title's row
  // (the top row's Close cross, far above, is not the window's).
  const base::Point title = *rig.text_at("About Tolvarine");
  std::optional<base::Point> cross;
  // The stroke width is compared exactly, so it has to be the very 1.4f the cross is painted with.
  // With the title at y 100, a stroke counts when it starts between y 76 and 148, right of the
  // title's x. The loop keeps the last match; a stroke from (500, 106) to (512, 118) gives the
  // point (506, 112).
  for (const auto& s : rig.runner.context().shapes())
    if (const auto* l = std::get_if<toolkit::LineShape>(&s.shape.kind);
        l && l->stroke.width == 1.4f && l->a.x > title.x && l->a.y > title.y - 24 && l->a.y < title.y + 48)
      cross = base::Point{(l->a.x + l->b.x) / 2, (l->a.y + l->b.y) / 2};
  ASSERT_TRUE(cross);
  EXPECT_NEAR(cross->y, title.y + 12, 3) << "beside the 24-point title";
  rig.click(*cross);
  EXPECT_FALSE(app::record_of<frame::FrameWindowsRecord>(rig.state()).about_modal_open);
}

TEST(AboutWindow, TheLinksAreLeftInTheirSlots) {
  frame::FrameRig rig;
  // The two versions differ so that the latest can be told from the installed one. The callback
  // below captures this object by reference, so it is declared before the row and outlives it.
  about::AboutContent content{"0.1.85", "0.2.0"};
  frame::Row row(frame::window_rows(), frame::WindowRow{"about test", [&](app::AppState&, toolkit::Context& c) {
                                                          ImGui::SetNextWindowPos(ImVec2(0, 0));
                                                          ImGui::Begin("about test", nullptr,
                                                                       ImGuiWindowFlags_AlwaysAutoResize);
                                                          // Raised in each frame, so that a click at the
                                                          // links' places reaches this window and not another
                                                          // one lying over it.
                                                          ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
                                                          about::window_content(c, content);
                                                          ImGui::End();
                                                        }});
  // An auto-resizing ImGui window takes its size from the contents measured in the frame before,
  // hence two frames before positions are read.
  rig.frame();
  rig.frame();
  EXPECT_TRUE(rig.text_at("0.2.0")) << "the latest version as given";
  ASSERT_TRUE(rig.text_at("Tolvarine Website") && rig.text_at("Read the Maker's Story"));
  rig.click(frame::nudge(*rig.text_at("Tolvarine Website")));
  EXPECT_TRUE(content.open_site);
  EXPECT_FALSE(content.open_story);
  rig.click(frame::nudge(*rig.text_at("Read the Maker's Story")));
  EXPECT_TRUE(content.open_story);
  // Following a link must not ask for the window to close as well.
  EXPECT_FALSE(content.close);
}

}  // namespace
}  // namespace tolvarine::client::about
