// The frame's keyboard commands and the tool keys whose targets are built:
// page turns, the two-page switch, Escape.
#include <imgui.h>

#include "frame/frame_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/comments/comment_pins.hpp"
#include "tolvarine/client/frame/body.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/overlay_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"

namespace tolvarine::client::frame {
namespace {

constexpr toolkit::Modifiers kCtrlAlt{.alt = true, .ctrl = true, .command = true};

// With three pages the last index is 2, so the third Right finds no page to go to and must leave
// both the current page and the scroll target at 2. The Left after it reaches 1, which shows that
// the extra press was not saved up.
TEST(Commands, CtrlArrowsTurnPagesWithinTheDocument) {
  FrameRig rig;
  auto& d = rig.state().document;
  d.page_sizes.assign(3, {612, 792});
  struct Step {
    toolkit::Key key;
    std::uint64_t page;
  };
  for (auto [key, page] : {Step{toolkit::Key::Right, 1}, Step{toolkit::Key::Right, 2}, Step{toolkit::Key::Right, 2},
                           Step{toolkit::Key::Left, 1}}) {
    rig.frame({press(key, kCtrl)}, kCtrl);
    EXPECT_EQ(d.current_page, page);
    EXPECT_EQ(app::record_of<records::BoardRecord>(rig.state()).scroll_to_page, page);
  }
  // Not while a dialog owns the keyboard.
  Row gate(frame::modal_gates(), frame::ModalGate{"dialog", [](const app::AppState&) { return true; }});
  // The gate answers true whatever the state. The press starts from page 1 of 0 to 2, where a turn
  // to 2 is possible, so an unchanged page can only come from the gate.
  rig.frame({press(toolkit::Key::Right, kCtrl)}, kCtrl);
  EXPECT_EQ(d.current_page, 1u);
}

TEST(Commands, CtrlArrowsInATextFieldMoveItsCaretNotThePage) {
  FrameRig rig;
  rig.state().document.page_sizes.assign(3, {612, 792});
  Row field(frame::board_stages(),
            frame::FrameStage{"field", [](app::AppState&, toolkit::Context&, frame::FrameOutputs&) {
                                ImGui::SetNextWindowPos(ImVec2(10, 10));
                                ImGui::Begin("field");
                                // Focus is asked for only while nothing is active. Asking in each
                                // frame would keep interrupting the field once it has the
                                // keyboard.
                                if (!ImGui::IsAnyItemActive()) ImGui::SetKeyboardFocusHere();
                                // Static, because the field edits this buffer in place and it has
                                // to keep its text from one frame to the next.
                                static char buf[16] = "two words";
                                ImGui::InputText("##t", buf, sizeof(buf));
                                ImGui::End();
                              }});
  // The focus asked for in one frame may reach the field only in the next, so two frames pass
  // before the key is sent.
  rig.frame();
  rig.frame();
  rig.frame({press(toolkit::Key::Right, kCtrl)}, kCtrl);
  // The document has three pages and stands on the first, so Ctrl+Right would have turned to page
  // 1 had the field not kept it.
  EXPECT_EQ(rig.state().document.current_page, 0u);
}

TEST(Commands, AnEditorOpenOnThePageKeepsTheLettersFromTheToolKeys) {
  struct Case {
    const char* what;
    void (*open)(app::AppState&);
    records::ToolId tool;
  };
  // The first case is the control: with no editor open, P picks tool 1. In the others an anchor
  // alone marks the editor as open, and the tool must stay 0.
  const Case cases[] = {
      {"nothing open", [](app::AppState&) {}, 1},
      {"a text box",
       [](app::AppState& s) {
         app::record_of<records::ToolState>(s).text_editor_anchor = records::PagePoint{0, {0.5f, 0.5f}};
       },
       0},
      {"a comment",
       [](app::AppState& s) {
         app::record_of<records::OverlayState>(s).comment.anchor = records::PagePoint{0, {0.5f, 0.5f}};
       },
       0},
  };
  for (const auto& c : cases) {
    // A new rig for each case, so that an anchor or a tool set by one case cannot decide the next.
    FrameRig rig;
    c.open(rig.state());
    rig.frame({press(toolkit::Key::P)});
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state()).active_tool, c.tool) << c.what;
  }
}

TEST(Commands, CtrlAlt2SwitchesBetweenOneAndTwoPages) {
  FrameRig rig;
  auto& mode = app::record_of<records::ToolbarState>(rig.state()).page_view_mode;
  struct Case {
    core::PageViewMode from, to;
  };
  // Book is not part of a cycle: from there the key goes to Single, as it does from TwoPage.
  for (auto c : {Case{core::PageViewMode::Single, core::PageViewMode::TwoPage},
                 Case{core::PageViewMode::TwoPage, core::PageViewMode::Single},
                 Case{core::PageViewMode::Book, core::PageViewMode::Single}}) {
    mode = c.from;
    rig.frame({press(toolkit::Key::Num2, kCtrlAlt)}, kCtrlAlt);
    EXPECT_EQ(mode, c.to);
    // The switch has to reach the saved configuration as well as the live toolbar record. The test
    // sets only the live one, so this value comes from the command.
    EXPECT_EQ(rig.state().history.config.page_view_mode, c.to);
  }
  // Ctrl+2 alone is no layout key.
  rig.frame({press(toolkit::Key::Num2, kCtrl)}, kCtrl);
  EXPECT_EQ(mode, core::PageViewMode::Single);
}

TEST(Commands, EscapeClosesTheViewedCommentAndDisarmsTheStaffTool) {
  FrameRig rig;
  auto& s = rig.state();
  app::record_of<comments::CommentPinState>(s).open_comment_id = "comment-1";
  rig.frame({press(toolkit::Key::Escape)});
  EXPECT_FALSE(app::record_of<comments::CommentPinState>(s).open_comment_id.has_value());
  // The staff tool's armed symbol goes with Escape; another tool keeps it.
  struct Case {
    records::ToolId tool;
    bool armed_after;
  };
  // Escape puts either tool back to 0, but clears the armed symbol only if tool 20 was the active
  // one when it came.
  for (auto c : {Case{20, false}, Case{1, true}}) {
    app::record_of<records::ToolState>(s).active_tool = c.tool;
    app::record_of<records::ToolState>(s).staff.ghost_armed = true;
    rig.frame({press(toolkit::Key::Escape)});
    EXPECT_EQ(app::record_of<records::ToolState>(s).staff.ghost_armed, c.armed_after) << int(c.tool);
    EXPECT_EQ(app::record_of<records::ToolState>(s).active_tool, 0);
  }
  // Pressing X and Escape together arms the staff tool and disarms its symbol.
  app::record_of<records::ToolState>(s).staff.ghost_armed = true;
  // The loop left tool 0 active, and a tool other than 20 would keep the symbol. The X must
  // therefore take effect before the Escape of the same frame is handled.
  rig.frame({press(toolkit::Key::X), press(toolkit::Key::Escape)});
  EXPECT_FALSE(app::record_of<records::ToolState>(s).staff.ghost_armed);
}

}  // namespace
}  // namespace tolvarine::client::frame
