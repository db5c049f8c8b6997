// The comment popup in headless frames: who wrote the comment, its text,
// time, privacy and sign, the author's Edit and two-click Delete, the
// members' Report and Block, and the close button.

#include "tolvarine/client/comments/comment_popup.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/comments/comment_pins.hpp"
#include "tolvarine/client/records/overlay_state.hpp"
#include "tolvarine/client/room_link/state.hpp"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "frame/frame_rig.hpp"
#include "paint/paint_rig.hpp"
#include "tolvarine/client/board/board.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/core/markup/comment_signs.hpp"

namespace tolvarine::client::comments {
namespace {

using toolkit::TextShape;

// Paints the markup alone, with comment c1 stored and its popup already open. Since frame() paints
// and then carries out the requests, a click made through click() or press() has taken effect on
// the state when it returns.
struct PopupRig : paint::PaintRig {
  core::CommentData comment;
  paint::CanvasOutput last;  // the requests of the last frame

  // The user is "ana" unless told otherwise, so the author alone decides the view: PopupRig("ana")
  // shows an own comment, PopupRig("bob") another member's.
  explicit PopupRig(std::string author, std::string username = "ana") {
    state.document.source = app::LocalDocument{};
    state.history.config.username = std::move(username);
    comment.id = "c1";
    comment.author = std::move(author);
    // The close button test depends on this place, which puts the pin's centre at (200, 350).
    comment.pos = {0.25f, 0.5f};
    // The second line is a list item: it is painted as a bullet and "breathe here", two separate
    // texts, without the dash.
    comment.text = "Watch the tempo\n- breathe here";
    put(comment);
    // Setting the id opens the popup without a click on the pin.
    app::record_of<comments::CommentPinState>(state).open_comment_id = comment.id;
  }
  // The sign is kept apart from the comment, as encoded bytes under the comment's id. A second
  // call replaces the first.
  void sign(std::uint8_t kind, bool alarm, std::uint32_t ms) {
    const auto bytes = core::encode_comment_sign(core::make_comment_sign(kind, alarm, ms));
    state.document.markup.comment_signs.insert_or_assign(comment.id, core::Bytes(bytes.begin(), bytes.end()));
  }
  void frame(std::vector<toolkit::RawEvent> events = {}) {
    // Starting from an empty output keeps a request of the previous frame from being carried out a
    // second time.
    output = {};
    runner.frame_of(
        [&](toolkit::Context& context) {
          // ImGui applies these two calls to the next Begin, so they must come before it. The
          // fixed 800 by 600 window gives the tests known coordinates, and its height is the 600
          // in the scrolling test.
          ImGui::SetNextWindowPos(ImVec2(0, 0));
          ImGui::SetNextWindowSize(ImVec2(800, 600));
          ImGui::Begin("board", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
          paint::paint_page_markup(state, context, output, input);
          ImGui::End();
        },
        std::move(events));
    // Copied before the requests are carried out, so a test can read them as they were painted.
    last = output;
    carry_out_comment_requests(state, output);
  }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const auto& t : paint::all_of<TextShape>(runner.context().shapes())) out.push_back(t.text);
    return out;
  }
  bool has(std::string_view t) {
    const auto all = texts();
    return std::find(all.begin(), all.end(), t) != all.end();
  }
  // Moving, pressing and releasing each get a frame of their own, so the widget is hovered before
  // it is pressed and pressed before it is released.
  void click(base::Point at) {
    frame({toolkit::PointerMoved{at}});
    frame({toolkit::PointerButtonEvent{at, toolkit::PointerButton::Primary, true, {}}});
    frame({toolkit::PointerButtonEvent{at, toolkit::PointerButton::Primary, false, {}}});
  }
  // Clicks the first text equal to the label, 3 to the right of its start and halfway down its
  // height. A missing label is recorded as a failure, but the test runs on.
  void press(std::string_view label) {
    for (const auto& t : paint::all_of<TextShape>(runner.context().shapes()))
      if (t.text == label) return click({t.pos.x + 3, t.pos.y + t.size / 2});
    ADD_FAILURE() << "no " << label;
  }
  // The popup's window of the last frame.
  ImGuiWindow* window() {
    // In ImGui the part of a name after "###" alone makes the id, so the window is found by that
    // ending whatever title stands before it.
    for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
      if (std::string_view(w->Name).ends_with("###comment_popup_" + comment.id)) return w;
    return nullptr;
  }
  // Reads the record from the markup document rather than the map in memory, so a deletion counts
  // once it has reached the document.
  bool stored() {
    return core::load_record_from_doc<core::CommentData>(*state.document.markup_doc, core::markup_maps::comments,
                                                         comment.id)
        .has_value();
  }
};

// Edit and Delete belong to the author, Report and Block to other members. An empty author matches
// an empty user name and so counts as one's own, but with a user name set it is neither, and none
// of the four is offered.
TEST(CommentPopup, ShowsWhatTheReaderMayKnowAndDo) {
  struct Case {
    const char* name;
    const char* author;
    const char* username;
    bool is_private;
    std::optional<std::int64_t> timestamp;
    std::optional<core::CommentSign> sign;
    std::vector<const char*> shown, hidden;
  };
  // Timestamps are milliseconds since the Unix epoch: 1709820300000 is 14:05 on 7 March in UTC,
  // the time expected in the text. The alarm is in milliseconds too, and 3500 is shown as "3.5 s".
  const Case cases[] = {
      {"own, with a time",
       "ana",
       "ana",
       false,
       1709820300000,
       {},
       {"14:05 Mar 07", "Edit", "Delete"},
       {"Report", "Block", "Private note"}},
      {"another member's", "Bob", "ana", false, {}, {}, {"Report", "Block"}, {"Edit", "Delete"}},
      {"no author", "", "ana", false, {}, {}, {}, {"Edit", "Delete", "Report", "Block"}},
      {"no author and no user name", "", "", false, {}, {}, {"Edit", "Delete"}, {"Report"}},
      {"private without a time", "ana", "ana", true, {}, {}, {"Private note"}, {"14:05 Mar 07"}},
      {"private with a time", "ana", "ana", true, 1709820300000, {}, {"Private note", "14:05 Mar 07"}, {}},
      {"timed sign",
       "ana",
       "ana",
       false,
       {},
       core::make_comment_sign(3, true, 3500),
       {"Don't Rush \u00B7 anti-rush alarm 3.5 s"},
       {}},
      {"plain sign", "ana", "ana", false, {}, core::make_comment_sign(1, false, 0), {"Eyes Up"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PopupRig rig(c.author, c.username);
    rig.comment.timestamp = c.timestamp;
    // The constructor has already stored the comment without a time, so the changed one is put
    // again.
    rig.put(rig.comment);
    if (c.is_private) rig.state.document.markup.private_comments.insert(rig.comment.id);
    if (c.sign) rig.sign(c.sign->kind, c.sign->alarm_ms.has_value(), c.sign->alarm_ms.value_or(0));
    rig.frame();
    rig.frame();
    EXPECT_TRUE(rig.has("Watch the tempo"));
    EXPECT_TRUE(rig.has("\u2022"));
    EXPECT_TRUE(rig.has("breathe here"));
    for (const char* t : c.shown) EXPECT_TRUE(rig.has(t)) << t;
    for (const char* t : c.hidden) EXPECT_FALSE(rig.has(t)) << t;
  }
  // Surrounding spaces, a leading @ and letter case don't count: " @Bob " and "bob " are the same
  // member.
  EXPECT_TRUE(author_is_other_member(" @Bob ", "bob ") == false);
  EXPECT_TRUE(author_is_other_member("bob", "ana"));
}

// A member's link is never opened by the click itself: the click asks
// first (the comment link window), and only for http, https and mailto.
TEST(CommentPopup, AClickedLinkWaitsForTheUsersYes) {
  PopupRig rig("Bob");
  // The spaces inside the brackets are not part of the address, which is expected without them.
  rig.comment.text = "See [the score](  https://example.org/x  )";
  rig.put(rig.comment);
  rig.frame();
  rig.frame();
  rig.press("the score");
  EXPECT_EQ(comment_link_question(rig.state).address, "https://example.org/x");

  const struct {
    const char* address;
    bool asked;
  } cases[] = {{"mailto:ana@example.org", true}, {"file:///etc/passwd", false}, {"javascript:alert(1)", false}};
  for (const auto& c : cases) {
    // Both fields are cleared because they would otherwise carry over from the case before. Each
    // case must then set exactly one: the question for an allowed scheme, or a status text for a
    // refused one.
    comment_link_question(rig.state).address.reset();
    rig.state.document.status_text.reset();
    paint::CanvasOutput out;
    // The request is written straight into an output, so the check on the scheme is tested where
    // requests are carried out, without a painted link.
    out.comment_link_request = c.address;
    carry_out_comment_requests(rig.state, out);
    EXPECT_EQ(comment_link_question(rig.state).address.has_value(), c.asked) << c.address;
    EXPECT_EQ(rig.state.document.status_text.has_value(), !c.asked) << c.address;
  }
}

TEST(CommentPopup, DeleteTakesTwoClicksAndEditOpensTheField) {
  {
    PopupRig rig("ana");
    rig.frame();
    rig.frame();
    rig.press("Delete");
    EXPECT_TRUE(rig.stored());
    // The first click just arms the deletion, and for this comment's id.
    EXPECT_EQ(app::record_of<comments::CommentPinState>(rig.state).delete_armed_id, "c1");
    // One more frame paints the popup from the armed state, where "Confirm?" takes the place of
    // "Delete".
    rig.frame();
    EXPECT_TRUE(rig.has("Confirm?"));
    EXPECT_FALSE(rig.has("Delete"));
    rig.press("Confirm?");
    EXPECT_FALSE(rig.stored());
    EXPECT_FALSE(app::record_of<comments::CommentPinState>(rig.state).open_comment_id);
    // The armed id goes along with the comment, so no later popup starts out armed.
    EXPECT_FALSE(app::record_of<comments::CommentPinState>(rig.state).delete_armed_id);
  }
  {
    PopupRig rig("ana");
    rig.frame();
    rig.frame();
    rig.press("Edit");
    EXPECT_TRUE(rig.stored());
    EXPECT_EQ(app::record_of<records::OverlayState>(rig.state).comment.target_id, "c1");
    // The field gets the comment's raw text, list dash included, not the pieces painted in the
    // popup. The popup closes while the stored comment stays as it is.
    EXPECT_EQ(app::record_of<records::OverlayState>(rig.state).comment.buffer, rig.comment.text);
    EXPECT_FALSE(app::record_of<comments::CommentPinState>(rig.state).open_comment_id);
  }
  {
    // Another member's: a report request that names the comment, and
    // nothing deleted.
    PopupRig rig("bob");
    rig.frame();
    rig.frame();
    std::optional<paint::CommentModerationRequest> asked;
    // This is a copy, so the frames painted inside the loop don't disturb it.
    const auto label = paint::all_of<TextShape>(rig.runner.context().shapes());
    for (const auto& t : label)
      if (t.text == "Report") {
        const base::Point at{t.pos.x + 3, t.pos.y + t.size / 2};
        rig.frame({toolkit::PointerMoved{at}});
        rig.frame({toolkit::PointerButtonEvent{at, toolkit::PointerButton::Primary, true, {}}});
        rig.frame({toolkit::PointerButtonEvent{at, toolkit::PointerButton::Primary, false, {}}});
        // Taken right after the release, since the next frame overwrites last.
        asked = rig.last.comment_moderation_request;
      }
    ASSERT_TRUE(asked);
    // The leading number is the kind of request: 0 is a report here, and 2 in the next test is an
    // unblock.
    EXPECT_EQ(*asked, (paint::CommentModerationRequest{0, "bob", "c1", "", rig.comment.text, "comment"}));
    EXPECT_TRUE(rig.stored());
  }
}

TEST(CommentPopup, AMembersReportBlockAndUnblockReachTheirOwners) {
  {
    PopupRig rig("bob");
    rig.frame();
    rig.frame();
    rig.press("Report");
    const auto& moderation = app::record_of<room_link::RoomsState>(rig.state).moderation;
    ASSERT_TRUE(moderation.report);
    EXPECT_EQ(moderation.report->target, (room_link::ReportTarget{"comment", "bob", "c1", rig.comment.text}));
    EXPECT_FALSE(moderation.block_question);
  }
  {
    PopupRig rig("bob");
    rig.frame();
    rig.frame();
    rig.press("Block");
    // Block first raises a question with the member's name. It leaves no report and no unblock
    // behind.
    EXPECT_EQ(app::record_of<room_link::RoomsState>(rig.state).moderation.block_question, "bob");
    EXPECT_FALSE(app::record_of<room_link::RoomsState>(rig.state).moderation.report);
    EXPECT_FALSE(take_comment_unblock(rig.state));
  }
  {
    // A blocked author's comments are not shown; the unblocking a comment
    // asks for is kept for the account, once.
    PopupRig rig("bob");
    // The request is made by hand, as there is no popup of a blocked author to click in.
    carry_out_moderation_request(rig.state, {2, "bob", "c1", "", "", "comment"});
    EXPECT_FALSE(app::record_of<room_link::RoomsState>(rig.state).moderation.block_question);
    EXPECT_EQ(take_comment_unblock(rig.state), "bob");
    // Taking the name also removes it, so the second call finds nothing.
    EXPECT_FALSE(take_comment_unblock(rig.state));
  }
}

TEST(CommentPopup, TheCloseButtonClearsTheOpenComment) {
  PopupRig rig("ana");
  rig.frame();
  rig.frame();
  ImGuiWindow* window = rig.window();
  ASSERT_NE(window, nullptr);
  // The pin's centre is (200, 350); the window stands 20 right and 20 up.
  EXPECT_FLOAT_EQ(window->Pos.x, 220);
  EXPECT_FLOAT_EQ(window->Pos.y, 330);
  const ImGuiStyle& style = ImGui::GetStyle();
  const float font = ImGui::GetCurrentContext()->FontSize;
  // The centre of ImGui's close button: a square one font size wide, set in from the title bar's
  // top right corner by the frame padding.
  const base::Point close{window->Pos.x + window->Size.x - style.FramePadding.x - font / 2,
                          window->Pos.y + style.FramePadding.y + font / 2};
  rig.click(close);
  rig.frame();
  EXPECT_FALSE(app::record_of<comments::CommentPinState>(rig.state).open_comment_id);
  // Closing clears the open id and leaves the comment in the document.
  EXPECT_TRUE(rig.stored());
}

TEST(CommentPopup, TitleAtThirteenAndAHalfPointsAndStrongText) {
  PopupRig rig("ana");
  rig.comment.text = "**Hold** the fermata\n1. count [four](https://example.org)";
  rig.put(rig.comment);
  rig.frame();
  rig.frame();
  ImGuiWindow* window = rig.window();
  ASSERT_NE(window, nullptr);
  // The window's own scale times the font's base size gives the size in use, so the check holds
  // whatever base size is loaded.
  EXPECT_FLOAT_EQ(window->FontWindowScale * ImGui::GetCurrentContext()->Font->FontSize, 13.5f);
  // Strong text is painted twice, the second time 0.6 further right, which thickens the strokes.
  // That is why two shapes with the same text are expected.
  std::vector<TextShape> hold;
  for (const auto& t : paint::all_of<TextShape>(rig.runner.context().shapes()))
    if (t.text == "Hold") hold.push_back(t);
  ASSERT_EQ(hold.size(), 2u);
  EXPECT_NEAR(hold[1].pos.x - hold[0].pos.x, 0.6f, 1e-4);
  EXPECT_TRUE(rig.has("1."));
  EXPECT_TRUE(rig.has("four"));
  EXPECT_FALSE(rig.has("[four](https://example.org)"));
}

TEST(CommentPopup, ALongCommentScrollsWithinTwoThirdsOfTheScreen) {
  PopupRig rig("ana");
  rig.comment.text.clear();
  for (int i = 0; i < 60; ++i) rig.comment.text += "Fifty characters of text, give or take some more.\n";
  rig.put(rig.comment);
  rig.frame();
  rig.frame();
  ImGuiWindow* text = nullptr;
  // ImGui names a child window after its parent, a slash and the child's own name, so the
  // scrolling text is found by that part of the name.
  for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
    if (std::string_view(w->Name).find("/text##c1") != std::string_view::npos) text = w;
  ASSERT_NE(text, nullptr);
  // The limit is 0.66 * 600 = 396, with half a point allowed for rounding.
  EXPECT_LE(text->Size.y, 0.66f * 600 + 0.5f);
  EXPECT_GT(text->ContentSize.y, text->Size.y);  // the rest scrolls
}

}  // namespace
// Over the board of the whole program (whose scroll area around the pages
// has no padding of its own): the popup keeps its own margins, so its first
// text stands in from its left edge and the "Edit" and "Delete" row ends
// inside it, and its light title stands on a dark bar.
TEST(CommentPopupOverTheBoard, ItsRowsStandWithinItsMarginsAndItsTitleReads) {
  frame::FrameRig rig({0, 0, 1280, 1024});
  auto& s = rig.state();
  s.history.config.username = "ana";
  s.document.page_sizes.assign(1, {595, 842});
  // One texture slot for the one page size set above, so the two counts agree.
  records::reset_page_textures(app::record_of<records::BoardRecord>(s), rig.runner.context().textures(), 1);
  core::CommentData comment;
  comment.id = "c1";
  comment.author = "ana";
  comment.pos = {0.3f, 0.3f};
  comment.text = "Watch the tempo";
  s.document.markup.comments[comment.id] = comment;
  // The comment is placed in the map and then written to the document, so both hold it before the
  // first frame.
  core::write_markup_doc(s.document.markup, *s.document.markup_doc);
  app::record_of<comments::CommentPinState>(s).open_comment_id = comment.id;
  const auto window = [] {
    for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
      if (w->Active && std::string_view(w->Name).ends_with("###comment_popup_c1")) return w;
    return static_cast<ImGuiWindow*>(nullptr);
  };
  ASSERT_TRUE(rig.frames_until([&] { return window() && rig.text_at("Delete"); }));
  rig.frame();
  const ImGuiWindow* w = window();
  ASSERT_TRUE(w);
  // The popup's own texts: those painted within its window.
  std::vector<TextShape> rows;
  // The whole program paints many other texts, so they are sorted out by position. The 1 allowed
  // on the left lets a row that touches the edge in, to fail the margin check below instead of
  // going missing.
  for (const auto& painted : rig.runner.context().shapes())
    if (const auto* t = std::get_if<TextShape>(&painted.shape.kind);
        t && t->pos.x >= w->Pos.x - 1 && t->pos.x < w->Pos.x + w->Size.x && t->pos.y >= w->Pos.y &&
        t->pos.y < w->Pos.y + w->Size.y)
      rows.push_back(*t);
  for (const char* row : {"Watch the tempo", "Edit", "Delete"}) {
    SCOPED_TRACE(row);
    const auto t = std::find_if(rows.begin(), rows.end(), [&](const TextShape& r) { return r.text == row; });
    ASSERT_NE(t, rows.end());
    EXPECT_GE(t->pos.x, w->Pos.x + 8) << "no left margin";
    EXPECT_LE(t->pos.y + t->size, w->InnerClipRect.Max.y + 0.5f) << "cut at the bottom";
  }
  // The title bar's fill against the title's (237, 228, 214).
  const auto luminance = [](float r, float g, float b) {
    const auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(r) + 0.7152f * linear(g) + 0.0722f * linear(b);
  };
  float best = 0;
  const ImRect title = w->TitleBarRect();
  for (const ImDrawVert& v : w->DrawList->VtxBuffer) {
    if (!title.Contains(v.pos)) continue;
    const ImVec4 c = ImGui::ColorConvertU32ToFloat4(v.col);
    // A translucent vertex is skipped because its colour on screen depends on what lies beneath
    // it.
    if (c.w < 1) continue;
    const float lighter = luminance(237 / 255.0f, 228 / 255.0f, 214 / 255.0f);
    const float l = luminance(c.x, c.y, c.z);
    // The WCAG contrast ratio, lighter over darker. Letters in the title's own colour give 1, so
    // they can't raise the best value.
    best = std::max(best, (std::max(lighter, l) + 0.05f) / (std::min(lighter, l) + 0.05f));
  }
  // 4.5 is the WCAG minimum for normal text. The title's luminance is about 0.78, so the bar's may
  // be about 0.135 at most: 0.83 / 0.185 is roughly 4.5.
  EXPECT_GE(best, 4.5f) << "the title's light text on a light bar";
}

}  // namespace tolvarine::client::comments
