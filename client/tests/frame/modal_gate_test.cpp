// Every modal dialog holds the board's keys and clicks back while it is up,
// and the frame's tables are whole: each stage and window named in the
// frame's order has exactly one body.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <string>

#include "frame/frame_rig.hpp"
#include "tolvarine/client/about/about_window.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/exports/annotated_pdf/options_dialog.hpp"
#include "tolvarine/client/frame/body.hpp"
#include "tolvarine/client/frame/window_state.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/library/instrument_welcome.hpp"
#include "tolvarine/client/preferences/preferences.hpp"
#include "tolvarine/client/preferences/state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/registry/registry.hpp"

using namespace tolvarine::client::frame;

namespace tolvarine::client::frame {

TEST(ModalGate, EveryStageAndWindowNamedHasOneBody) {
  auto& r = registry::registry();
  EXPECT_TRUE(r.duplicates().empty()) << r.duplicates().front();
  // The opening stages, the board's and the home screen's: each name once.
  std::vector<std::string> listed(std::begin(frame::kBoardStageOrder), std::end(frame::kBoardStageOrder));
  listed.insert(listed.end(), std::begin(frame::kOpeningStageOrder), std::end(frame::kOpeningStageOrder));
  listed.insert(listed.end(), std::begin(frame::kHomeStageOrder), std::end(frame::kHomeStageOrder));
  listed.insert(listed.end(), std::begin(frame::kPrologueStageOrder), std::end(frame::kPrologueStageOrder));
  listed.insert(listed.end(), std::begin(frame::kHomeLeadStageOrder), std::end(frame::kHomeLeadStageOrder));
  listed.insert(listed.end(), std::begin(frame::kKeyStageOrder), std::end(frame::kKeyStageOrder));
  listed.insert(listed.end(), std::begin(frame::kEscapeStageOrder), std::end(frame::kEscapeStageOrder));
  // The waiting frame runs stages of the board's order again.
  for (const char* name : frame::kWaitingStageOrder)
    EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << name;
  for (const auto& name : listed) {
    EXPECT_TRUE(r.stage_body(name)) << name;
    EXPECT_EQ(std::count(listed.begin(), listed.end(), name), 1) << name;
  }
  EXPECT_EQ(r.stage_bodies().size(), listed.size()) << "a body for a stage not in the order";
  for (const auto& [name, body] : r.stage_bodies())
    EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << name;
  EXPECT_EQ(r.windows().size(), std::size(frame::kWindowOrder));
  for (const char* name : frame::kWindowOrder) {
    const auto& rows = r.windows();
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [&](const auto& row) { return std::string(row.name) == name; }),
              1)
        << name;
  }
  // Commands named by shortcuts and tool keys naming tools.
  for (const auto& s : r.command_shortcuts()) EXPECT_TRUE(r.find_command(s.command)) << s.command;
  for (const auto& k : r.tool_keys()) EXPECT_TRUE(core::tool_from_key(k.tool)) << k.tool;
}

TEST(ModalGate, ADialogHoldsTheBoardsKeysAndClicksBack) {
  const struct {
    const char* name;
    std::string shield;
    std::function<void(app::AppState&)> open;
    std::function<bool(const app::AppState&)> is_open;
  } cases[] = {
      // The score export dialog: in its own tests, which have a reading.
      {"about", std::string(about::kAboutWindowId) + "_shield",
       [](app::AppState& s) { app::record_of<frame::FrameWindowsRecord>(s).about_modal_open = true; },
       [](const app::AppState& s) { return app::record_of<frame::FrameWindowsRecord>(s).about_modal_open; }},
      {"pdf export", std::string(exports::kExportPdfDialogId) + "_shield",
       [](app::AppState& s) {
         app::record_of<exports::PdfExportRecord>(s).dialog = exports::ExportPdfDialogState{2, false};
       },
       [](const app::AppState& s) { return app::record_of<exports::PdfExportRecord>(s).dialog.has_value(); }},
      {"preferences", std::string(preferences::kPreferencesWindowId) + "_shield",
       [](app::AppState& s) { preferences::open_preferences(s); },
       [](const app::AppState& s) { return app::record_of<preferences::PreferencesState>(s).open; }},
      // Escape skips the first-run picker.
      {"instrument welcome", std::string(library::kInstrumentWelcomeId) + "_shield",
       [](app::AppState& s) { s.history.config.instrument_onboarding_seen = false; },
       [](const app::AppState& s) { return !s.history.config.instrument_onboarding_seen; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FrameRig rig;
    auto& s = rig.state();
    s.document.page_sizes.assign(3, {612, 792});
    app::record_of<records::ToolState>(s).active_tool = 1;  // the pen
    c.open(s);
    rig.frame();
    ASSERT_TRUE(c.is_open(s));
    // A tool key, a page turn: nothing happens behind the dialog.
    rig.frame({press(toolkit::Key::E)});
    EXPECT_EQ(app::record_of<records::ToolState>(s).active_tool, 1);
    rig.frame({press(toolkit::Key::Right, kCtrl)}, kCtrl);
    EXPECT_EQ(s.document.current_page, 0u);
    // The pointer over the board is over the dialog's shield.
    rig.frame({toolkit::PointerMoved{{30, 560}}});
    rig.frame({toolkit::PointerMoved{{31, 561}}});
    const ImGuiWindow* hovered = ImGui::GetCurrentContext()->HoveredWindow;
    ASSERT_TRUE(hovered);
    EXPECT_EQ(std::string(hovered->Name).substr(0, c.shield.size()), c.shield);
    // Escape closes the dialog, and only the dialog.
    rig.frame({press(toolkit::Key::Escape)});
    EXPECT_FALSE(c.is_open(s));
    EXPECT_EQ(app::record_of<records::ToolState>(s).active_tool, 1);
  }
}

}  // namespace tolvarine::client::frame
