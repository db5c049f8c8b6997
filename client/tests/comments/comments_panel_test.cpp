// The Comments Panel: its width, when it shows, its rows in each order, a
// click going to the comment and its closing.
#include <imgui.h>
#include <imgui_internal.h>

#include "frame/frame_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/comments/comment_pins.hpp"
#include "tolvarine/client/comments/comment_popup.hpp"
#include "tolvarine/client/comments/comments_panel.hpp"
#include "tolvarine/client/frame/window_state.hpp"
#include "tolvarine/client/room_link/state.hpp"

namespace tolvarine::client::comments {
namespace {

using core::CommentSortOrder;

// Drives the panel through whole frames on a 1280 by 800 screen, with a two-page document, the
// local user "me" and six comments that differ in author, page, place, time and privacy. The tests
// build a rig, change its state or click on painted labels, run frames and then read back the
// painted texts or the records in the state. A change to the state needs a frame before text_at
// can see it, while ids() asks panel_entries directly and needs none.
struct CommentsRig : frame::FrameRig {
  CommentsRig() {
    runner.next_input().screen = {0, 0, 1280, 800};
    state().history.config.username = "me";
    state().document.page_sizes = {{600, 800}, {600, 800}};
    //         id   author page  x     y     time
    add("a", "me", 0, 0.5f, 0.2f, 3000);
    // A comment without a time sorts as if its time were 0: in the expected rows b falls between f
    // at 5 and d at -5.
    add("b", "bob", 0, 0.1f, 0.2f, std::nullopt);
    add("c", "me", 1, 0.1f, 0.05f, 1000);
    add("d", "bob", 0, 0.3f, 0.6f, -5);
    add("e", "ann", 0, 0.9f, 0.9f, 9999);    // private: another's
    add("f", "me", 1, 0.9f, 0.9f, 5, true);  // private: the local user's
    write();
  }
  void add(const std::string& id, const std::string& author, std::uint16_t page, float x, float y,
           std::optional<std::int64_t> time, bool is_private = false) {
    core::CommentData c;
    c.id = id;
    c.author = author;
    c.page_index = page;
    c.pos = {x, y};
    c.text = "text of " + id;
    c.timestamp = time;
    state().document.markup.comments[id] = c;
    // Privacy is looked up in a set of ids beside the comments. "e" gets in by its id, "f" through
    // the argument.
    if (is_private || id == "e") state().document.markup.private_comments.insert(id);
  }
  // Opens the panel and lets its size settle.
  void show() {
    app::record_of<frame::FrameWindowsRecord>(state()).comments_panel_open = true;
    frame();
    frame();
  }
  // The constructor calls this once, after the last add, so that the markup document holds all six
  // comments. Tests that edit markup.comments later do not write it again.
  void write() { core::write_markup_doc(state().document.markup, *state().document.markup_doc); }
  std::vector<std::string> ids() {
    std::vector<std::string> out;
    for (const auto& e : comments::panel_entries(state())) out.push_back(e.id);
    return out;
  }
  // Null until the panel has been drawn once, so call show() first.
  const ImGuiWindow* window() { return ImGui::FindWindowByName(comments::kCommentsPanelId); }
  // Goes by the painted title, because ImGui keeps a window's record after the window stops being
  // drawn; a non-null window() does not prove that the panel shows.
  bool shown() { return text_at("Comments").has_value(); }
};

TEST(CommentsPanel, ItsWidthIsAQuarterOfTheScreenLessTheMargins) {
  // The margins take 48 from the quarter: 1280 / 4 - 48 = 272 and 800 / 4 - 48 = 152. At 192
  // exactly nothing is left, and below that the result stays at 0 instead of going negative.
  const std::pair<float, float> cases[] = {{1280, 272}, {800, 152}, {192, 0}, {191, 0}, {0, 0}};
  for (auto [screen, width] : cases) EXPECT_EQ(comments::comments_panel_width(screen), width) << screen;
  CommentsRig rig;
  rig.show();
  ASSERT_NE(rig.window(), nullptr);
  // The window adds the 48 of margins back, so it is 320 wide, and its left side is at 1280 - 20 -
  // 320 = 940.
  EXPECT_EQ(rig.window()->Size.x, 272 + 48);
  EXPECT_EQ(rig.window()->Pos.x + rig.window()->Size.x, 1280 - 20) << "at the top-right corner";
  EXPECT_EQ(rig.window()->Pos.y, 50);
}

TEST(CommentsPanel, RowsPerOrderWithoutOthersPrivateComments) {
  struct Case {
    CommentSortOrder order;
    std::vector<std::string> ids;
  };
  // Newest runs a 3000, c 1000, f 5, b without a time, d -5, and Oldest is its exact reverse.
  // Position goes by page, then from top to bottom, then from left to right: a and b share y 0.2,
  // so b at x 0.1 comes before a at 0.5.
  const Case cases[] = {
      {CommentSortOrder::Newest, {"a", "c", "f", "b", "d"}},
      {CommentSortOrder::Oldest, {"d", "b", "f", "c", "a"}},
      {CommentSortOrder::Position, {"b", "a", "d", "c", "f"}},
  };
  CommentsRig rig;
  app::record_of<frame::FrameWindowsRecord>(rig.state()).comments_panel_open = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.order));
    app::record_of<frame::FrameWindowsRecord>(rig.state()).comment_order = c.order;
    EXPECT_EQ(rig.ids(), c.ids);
    // The cards are painted in the same order, top to bottom.
    rig.frame();
    rig.frame();
    // Starts above the screen so that the first card passes the comparison too.
    float last = -1;
    for (const auto& id : c.ids) {
      const std::optional<base::Point> at = rig.text_at("text of " + id);
      ASSERT_TRUE(at) << id;
      EXPECT_GT(at->y, last) << id;
      last = at->y;
    }
    EXPECT_FALSE(rig.text_at("text of e"));
  }
  // With no local name every private comment is hidden.
  rig.state().history.config.username = "";
  // The loop left the order at Position, so this is that row without "f", which had been listed
  // only because its author was the local user.
  EXPECT_EQ(rig.ids(), (std::vector<std::string>{"b", "a", "d", "c"}));
}

TEST(CommentsPanel, TheSortChoiceIsBoundToTheOrder) {
  CommentsRig rig;
  rig.show();
  ASSERT_TRUE(rig.text_at("Newest"));
  // The closed choice shows the current order, so a click on that label opens it; the frame after
  // it paints the list that holds "Position".
  rig.click(frame::nudge(*rig.text_at("Newest")));
  rig.frame();
  ASSERT_TRUE(rig.text_at("Position"));
  rig.click(frame::nudge(*rig.text_at("Position")));
  EXPECT_EQ(app::record_of<frame::FrameWindowsRecord>(rig.state()).comment_order, CommentSortOrder::Position);
}

TEST(CommentsPanel, AClickGoesToTheCommentsPage) {
  CommentsRig rig;
  rig.show();
  ASSERT_TRUE(rig.text_at("text of c"));
  rig.click(frame::nudge(*rig.text_at("text of c")));
  auto& s = rig.state();
  EXPECT_EQ(app::record_of<comments::CommentPinState>(s).open_comment_id, "c");
  // Pages count from 0 here, so c's page 1 is the second one.
  EXPECT_EQ(s.document.current_page, 1u);
  EXPECT_TRUE(app::record_of<frame::FrameWindowsRecord>(s).comments_panel_open) << "the panel stays";
  // A comment on a page the document lacks changes nothing.
  core::CommentData lost;
  lost.id = "lost";
  lost.page_index = 7;
  // Cleared first, as the id "c" left by the click would otherwise hide whether the jump set one.
  // The page stays at 1 from that click.
  app::record_of<comments::CommentPinState>(s).open_comment_id.reset();
  comments::jump_to_comment(s, lost);
  EXPECT_FALSE(app::record_of<comments::CommentPinState>(s).open_comment_id);
  EXPECT_EQ(s.document.current_page, 1u);
}

TEST(CommentsPanel, OpensByKeyAndMenuHidesInFullScreenAndCloses) {
  CommentsRig rig;
  auto& s = rig.state();
  // Pressed while the panel is still closed, so a shortcut that ignored Shift would show up as an
  // open panel.
  rig.frame({frame::press(toolkit::Key::M, frame::kCtrlShift)}, frame::kCtrlShift);
  EXPECT_FALSE(app::record_of<frame::FrameWindowsRecord>(s).comments_panel_open) << "Ctrl+Shift+M is another command";
  rig.frame({frame::press(toolkit::Key::M, frame::kCtrl)}, frame::kCtrl);
  EXPECT_TRUE(app::record_of<frame::FrameWindowsRecord>(s).comments_panel_open);
  rig.frame();
  rig.frame();
  EXPECT_TRUE(rig.shown());
  // The row found in this list is used again at the end of the test, so the list has to stay in
  // scope until then.
  const auto view = chrome::view_menu_entries(s, rig.runner.context());
  const chrome::MenuEntry* row = chrome::find_menu_entry(view, "Comments Panel");
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->tick);
  EXPECT_EQ(row->shortcut, "Ctrl+M");
  EXPECT_FALSE(row->closes);

  // Full screen only suppresses the drawing. The open flag is left alone, which is why the panel
  // returns without another command.
  s.shell.fullscreen = true;
  rig.frame();
  EXPECT_FALSE(rig.shown()) << "hidden in full screen";
  EXPECT_TRUE(app::record_of<frame::FrameWindowsRecord>(s).comments_panel_open) << "but still open";
  s.shell.fullscreen = false;
  rig.frame();
  EXPECT_TRUE(rig.shown());
  // Escape does not close it; the cross at the header's right end does.
  rig.frame({frame::press(toolkit::Key::Escape)});
  EXPECT_TRUE(app::record_of<frame::FrameWindowsRecord>(s).comments_panel_open);
  const base::Point title = *rig.text_at("Comments");
  const ImGuiWindow* w = rig.window();
  // The cross is found by its distance from the window's right side: 940 + 320 - 24 - 17 = 1219. A
  // change to the header's padding or to the button's size has to be followed here.
  rig.click({w->Pos.x + w->Size.x - 24 - 17, title.y + 7});
  EXPECT_FALSE(app::record_of<frame::FrameWindowsRecord>(s).comments_panel_open);
  // The row was built while the panel was open, but its action gets the state as an argument and
  // so works on the flag as it is now.
  row->action(s, rig.runner.context());
  EXPECT_TRUE(app::record_of<frame::FrameWindowsRecord>(s).comments_panel_open) << "the menu row opens it again";
}

TEST(CommentsPanel, HideReadIsKeptInTheWidgetMemory) {
  CommentsRig rig;
  rig.show();
  ASSERT_TRUE(rig.text_at("Hide Read"));
  rig.click(frame::nudge(*rig.text_at("Hide Read")));
  // The choice is stored as the text "true" or "false", not as a flag in the window record.
  EXPECT_EQ(rig.runner.context().memory().persisted(std::string(comments::kHideReadKey)), "true");
  rig.click(frame::nudge(*rig.text_at("Hide Read")));
  EXPECT_EQ(rig.runner.context().memory().persisted(std::string(comments::kHideReadKey)), "false");
}

TEST(CommentsPanel, ACardShowsTheCommentsMarkdownAsText) {
  CommentsRig rig;
  // The list marker has to come out as a bullet and the bold marks have to vanish, with one
  // painted text for each item.
  rig.state().document.markup.comments["a"].text = "- **Slow** down\n- breathe";
  rig.show();
  EXPECT_TRUE(rig.text_at("\u2022 Slow down"));
  EXPECT_TRUE(rig.text_at("\u2022 breathe"));
  EXPECT_TRUE(rig.text_at("Page 2")) << "comment c";
}

TEST(CommentsPanel, APrivateCardHasItsBadgeAndAnothersCardItsAuthorMenu) {
  CommentsRig rig;
  // Set before the first frame, since the checks below depend on this order of cards.
  app::record_of<frame::FrameWindowsRecord>(rig.state()).comment_order = CommentSortOrder::Oldest;  // d b f c a
  rig.show();
  auto& s = rig.state();
  // One badge, on the user's own private note "f"; one menu for each of
  // bob's two comments and none on the user's.
  ASSERT_TRUE(rig.text_at("Private"));
  // In this order f's card lies between b's and c's, so a badge below f's text and above c's
  // belongs to f.
  EXPECT_GT(rig.text_at("Private")->y, rig.text_at("text of f")->y);
  EXPECT_LT(rig.text_at("Private")->y, rig.text_at("text of c")->y);
  std::vector<base::Point> reports, blocks;
  // Shapes come in the order they were painted, so index 0 is d's card and index 1 is b's.
  for (const auto& shape : rig.runner.context().shapes())
    if (const auto* t = std::get_if<toolkit::TextShape>(&shape.shape.kind)) {
      if (t->text == "Report") reports.push_back(t->pos);
      if (t->text == "Block") blocks.push_back(t->pos);
    }
  ASSERT_EQ(reports.size(), 2u);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_LT(reports[0].y, rig.text_at("text of b")->y) << "under d, the first card";

  // Report opens the report form on that comment, and the card's own click
  // (going to the comment) does not happen.
  rig.click(frame::nudge(reports[1]));
  // Stops the test here if no report was opened, as the next line reads through it.
  ASSERT_TRUE(app::record_of<room_link::RoomsState>(s).moderation.report);
  EXPECT_EQ(app::record_of<room_link::RoomsState>(s).moderation.report->target,
            (room_link::ReportTarget{"comment", "bob", "b", "text of b"}));
  EXPECT_FALSE(app::record_of<comments::CommentPinState>(s).open_comment_id);
  // Takes the form away, and the next frame paints without it. The positions gathered above are
  // used again, so the cards must not have moved.
  app::record_of<room_link::RoomsState>(s).moderation.report.reset();
  rig.frame();
  rig.click(frame::nudge(blocks[0]));
  EXPECT_EQ(app::record_of<room_link::RoomsState>(s).moderation.block_question, "bob");
}

TEST(CommentsPanel, AnUnblockAskedForAtACommentReachesTheAccount) {
  CommentsRig rig;
  auto& s = rig.state();
  s.history.config.blocked_users = {"bob", "ann"};
  // The request says "Bob" where the list has "bob", and the entry is still removed. "ann" must
  // stay.
  comments::carry_out_moderation_request(s, {2, "Bob", "b", "", "text of b", "comment"});
  rig.frame();
  EXPECT_EQ(s.history.config.blocked_users, std::vector<std::string>{"ann"});
  // The frame above has already taken the waiting unblock, so none is left to be carried out a
  // second time.
  EXPECT_FALSE(comments::take_comment_unblock(s)) << "taken once";
}

TEST(CommentsPanel, AnEmptyListSaysSo) {
  CommentsRig rig;
  // The ids "e" and "f" stay in the private set without their comments and must not count as rows.
  rig.state().document.markup.comments.clear();
  rig.show();
  EXPECT_TRUE(rig.text_at("No comments yet."));
}

}  // namespace
}  // namespace tolvarine::client::comments
