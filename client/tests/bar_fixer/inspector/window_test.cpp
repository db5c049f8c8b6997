// The inspector as a window of the frame: shown while the bar fixer is the
// tool, hidden (not closed) under a dialog, gone with another tool, and its
// close button switching the tool off in the same frame.
#include "frame/frame_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/bar_fixer/inspector/panel_window.hpp"
#include "tolvarine/client/chrome/buttons/repair_buttons.hpp"
#include "tolvarine/client/chrome/menus/record.hpp"
#include "tolvarine/client/exports/annotated_pdf/options_dialog.hpp"
#include "tolvarine/client/records/tool_state.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

struct PanelFrameRig : frame::FrameRig {
  PanelFrameRig() {
    runner.next_input().screen = {0, 0, 1280, 900};
    app::record_of<records::ToolState>(state()).active_tool = client::records::kBarFixerTool;
  }
  bool panel_drawn() {
    const auto t = texts();
    return std::find(t.begin(), t.end(), "Repair tools") != t.end();
  }
};

TEST(InspectorWindow, ShownWithTheToolAndHiddenUnderADialog) {
  PanelFrameRig rig;
  rig.frame();
  rig.frame();
  EXPECT_TRUE(rig.panel_drawn());
  EXPECT_TRUE(client::bar_fixer::panel_shown(rig.state()));

  app::record_of<chrome::MenuRecord>(rig.state()).crop_dialog.interaction = 0;
  EXPECT_FALSE(client::bar_fixer::panel_shown(rig.state()));
  app::record_of<chrome::MenuRecord>(rig.state()).crop_dialog.interaction = 2;
  app::record_of<exports::PdfExportRecord>(rig.state()).dialog.emplace();
  EXPECT_FALSE(client::bar_fixer::panel_shown(rig.state()));
  app::record_of<exports::PdfExportRecord>(rig.state()).dialog.reset();
  EXPECT_TRUE(client::bar_fixer::panel_shown(rig.state()));

  app::record_of<records::ToolState>(rig.state()).active_tool = 0;
  rig.frame();
  EXPECT_FALSE(rig.panel_drawn());
}

TEST(InspectorWindow, DoneSwitchesTheToolOff) {
  PanelFrameRig rig;
  rig.frame();
  rig.frame();
  const auto close = client::chrome::remembered_button_rect(rig.runner.context(), "close_repair_tools");
  ASSERT_TRUE(close);
  rig.click({(close->left + close->right) / 2, (close->top + close->bottom) / 2});
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state()).active_tool, 0);
}

}  // namespace
}  // namespace tolvarine::client::bar_fixer
