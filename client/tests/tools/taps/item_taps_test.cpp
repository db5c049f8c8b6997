// Taps and double clicks that place, open and select items, in headless
// frames of the board.

#include <gtest/gtest.h>

#include "../canvas_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/comments/comment_pins.hpp"
#include "tolvarine/client/records/overlay_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/taps/item_taps.hpp"
#include "tolvarine/core/markup/comment_signs.hpp"
#include "tolvarine/core/markup/doc/access.hpp"
#include "tolvarine/core/tools/new_records.hpp"

namespace tolvarine::client::tools {
namespace {

using core::MarkupVariant;
using core::Tool;
using tools::CanvasRig;
namespace maps = core::markup_maps;

// Taps and double clicks on items and free spots of the board, checked through the editor each one
// opens in the overlay or tool state, or the comment it opens for reading. This helper and
// give_sign put comments in place first, since the gesture acts on what is stored at that moment.
// Opening a stored item puts its id in target_id, opened_id or barre_label_target_id, whereas a
// new comment has an anchor and a new diagram has no opened_id. Remembered tool settings feed the
// new items, and opening a stored fingerboard writes back to them.
core::CommentData stored_comment(CanvasRig& rig, const char* id, const char* author, core::Point pos) {
  core::CommentData c;
  c.id = id;
  c.author = author;
  c.pos = pos;
  c.text = std::string("text of ") + id;
  core::store_record_in_doc(*rig.state.document.markup_doc, maps::comments, c.id, c);
  // Keeps the state's own map in step with the document; a comment already under this id is
  // replaced.
  rig.state.document.markup.comments.insert_or_assign(c.id, c);
  return c;
}

// Signs are kept in a map of their own under the comment's id, and this writes only the state's
// map, not the markup document.
void give_sign(CanvasRig& rig, const char* id, std::vector<std::uint8_t> bytes) {
  rig.state.document.markup.comment_signs.insert_or_assign(id, core::Bytes(bytes.begin(), bytes.end()));
}

TEST(ItemTaps, CommentTaps) {
  struct Case {
    const char* name;
    Tool tool;
    const char* author;
    // Empty means that no sign is stored at all, which differs from a stored sign without a time.
    std::vector<std::uint8_t> sign;
    bool opens_editor;
    // Compared only where the editor opens. The two timed rows lie on either side of the midpoint
    // between 1000 and 1500: 1240 ms becomes 1000, while 1250 ms becomes 1500. Without a time the
    // choice falls back to 2500 with its last field false.
    ui::CommentSignChoice want_sign;
  } cases[] = {
      {"own comment, no sign", Tool::Comment, "ana", {}, true, {2500, 0, false}},
      {"own comment, 1240 ms", Tool::Comment, "ana", {2, 0xD8, 0x04, 0, 0}, true, {1000, 2, true}},
      {"own comment, 1250 ms", Tool::Comment, "ana", {3, 0xE2, 0x04, 0, 0}, true, {1500, 3, true}},
      {"own comment, untimed sign", Tool::Comment, "ana", {1, 0, 0, 0, 0}, true, {2500, 1, false}},
      {"another's comment reads", Tool::Comment, "bo", {}, false, {}},
      {"another tool reads", Tool::Pen, "ana", {}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CanvasRig rig;
    rig.state.history.config.username = "ana";
    stored_comment(rig, "c1", c.author, {0.5f, 0.4f});
    if (!c.sign.empty()) give_sign(rig, "c1", c.sign);
    // A private comment is only ever seen by its author.
    const bool own = std::string_view(c.author) == "ana";
    // Privacy is a set of ids beside the comments, so the editor has to look it up to fill
    // private_note.
    if (own) rig.state.document.markup.private_comments.insert("c1");
    rig.tool(c.tool);
    rig.tap(rig.at(0.5f, 0.4f));
    const auto& e = app::record_of<records::OverlayState>(rig.state).comment;
    if (c.opens_editor) {
      EXPECT_EQ(e.target_id, "c1");
      EXPECT_EQ(e.buffer, "text of c1");
      EXPECT_EQ(e.private_note, own);
      EXPECT_EQ(e.sign, c.want_sign);
      // The editor and the reading view exclude each other: a tap that opens one must leave the
      // other closed.
      EXPECT_FALSE(app::record_of<comments::CommentPinState>(rig.state).open_comment_id);
      // The anchor belongs to a comment not yet written; an existing one is named by target_id
      // alone.
      EXPECT_FALSE(e.anchor);
    } else {
      EXPECT_FALSE(e.target_id);
      EXPECT_EQ(app::record_of<comments::CommentPinState>(rig.state).open_comment_id, "c1");
    }
  }
}

TEST(ItemTaps, NewCommentAtAFreeSpot) {
  CanvasRig rig;
  rig.tool(Tool::Comment);
  // Leftovers of an earlier edit. In a fresh rig the checks for an empty buffer and a cleared
  // private flag could pass without the tap resetting anything.
  app::record_of<records::OverlayState>(rig.state).comment.buffer = "left over";
  app::record_of<records::OverlayState>(rig.state).comment.private_note = true;
  rig.tap(rig.at(0.3f, 0.2f));
  const auto& e = app::record_of<records::OverlayState>(rig.state).comment;
  ASSERT_TRUE(e.anchor);
  EXPECT_NEAR(e.anchor->pos.x, 0.3f, 1e-3);
  EXPECT_TRUE(e.buffer.empty());
  EXPECT_FALSE(e.private_note);
  EXPECT_EQ(e.sign, records::no_comment_sign());
}

TEST(ItemTaps, FretboardTapUsesTheToolsSettings) {
  struct Case {
    std::uint8_t frets_setting;
    std::uint8_t starting_fret;
    float size_setting;
    std::uint8_t want_frets, want_start;
    float want_size;
  } cases[] = {{6, 0, 10, 5, 1, 24}, {3, 25, 500, 4, 19, 160}, {5, 7, 48, 5, 7, 48}};
  for (const Case& c : cases) {
    CanvasRig rig;
    core::HistoryConfig settings;
    settings.last_fretboard_frets = c.frets_setting;
    settings.last_fretboard_size = c.size_setting;
    app::record_of<records::ToolState>(rig.state).remembered = records::remembered_tools_from_settings(settings);
    // Must follow the line above, which replaces the whole remembered record and would wipe the
    // starting fret.
    app::record_of<records::ToolState>(rig.state).remembered.fretboard_starting_fret = c.starting_fret;
    rig.state.history.config.username = "ana";
    rig.tool(Tool::FretboardDiagram);
    rig.tap(rig.at(0.25f, 0.35f));
    ASSERT_TRUE(app::record_of<records::OverlayState>(rig.state).fretboard_editor);
    const auto& d = app::record_of<records::OverlayState>(rig.state).fretboard_editor->item;
    EXPECT_EQ(d.num_frets, c.want_frets);
    EXPECT_EQ(d.starting_fret, c.want_start);
    EXPECT_FLOAT_EQ(d.size, c.want_size);
    EXPECT_EQ(d.author, "ana");
    // The id is made for the new diagram, so the test can check its length but not its value.
    EXPECT_EQ(d.id.size(), 36u);
    EXPECT_TRUE(d.dots.empty());
    // No opened id marks the diagram as new rather than a stored one being edited.
    EXPECT_FALSE(app::record_of<records::OverlayState>(rig.state).fretboard_editor->opened_id);
  }
}

TEST(ItemTaps, ViolinFingerboards) {
  CanvasRig rig;
  auto& r = app::record_of<records::ToolState>(rig.state).remembered;
  r.violin_fingerboard_preset = core::FingerboardPreset::FirstLow1;
  r.violin_fingerboard_scale = 2.0f;
  r.violin_fingerboard_instrument = core::FingerboardInstrument::Cello;
  rig.tool(Tool::ViolinFingerboardDiagram);
  // Close to the right edge on purpose, so the fingerboard would not fit where it is tapped.
  rig.tap(rig.at(0.95f, 0.5f));
  ASSERT_TRUE(app::record_of<records::OverlayState>(rig.state).violin_fingerboard_editor);
  const auto& f = app::record_of<records::OverlayState>(rig.state).violin_fingerboard_editor->item;
  EXPECT_TRUE(f.id.starts_with("fingerboard-"));
  // The remembered scale of 2.0 is brought down to 1.5 for the new item.
  EXPECT_FLOAT_EQ(f.scale, 1.5f);
  EXPECT_EQ(f.instrument, core::FingerboardInstrument::Cello);
  // At scale 1.5 the board is 51 * 1.5 = 76.5 wide on a page of 600. The tap at 0.95 is at 570, so
  // it would reach 646.5; its left edge moves back to 1 - 76.5 / 600 = 0.8725.
  EXPECT_FLOAT_EQ(f.pos.x, 1 - 51 * 1.5f / 600);  // kept on the page
  EXPECT_EQ(f.half_step_brackets.size(), 4u);
  // The tap only opens the editor; nothing is in the document yet.
  EXPECT_TRUE(tools::stored_records<core::ViolinFingerboardData>(rig.state, maps::violin_fingerboards).empty());

  // A stored viola fingerboard opened with a double click of the mover.
  core::ViolinFingerboardData viola = core::new_violin_fingerboard("fingerboard-v", "", 0, {0.3f, 0.3f},
                                                                   core::FingerboardPreset::Third, 0.8f, {});
  viola.instrument = core::FingerboardInstrument::Viola;
  core::store_record_in_doc(*rig.state.document.markup_doc, maps::violin_fingerboards, viola.id, viola);
  // Closes the editor left by the first tap, so the assertion below can hold only if the double
  // click opens one.
  app::record_of<records::OverlayState>(rig.state).violin_fingerboard_editor.reset();
  rig.tool(Tool::Mover);
  // pos is the top left corner, so half the size is added: 51 * 0.8 / 2 = 20.4 across and 78 * 0.8
  // / 2 = 31.2 down, which gives about (0.334, 0.339).
  const core::Point centre{0.3f + 51 * 0.8f / 2 / 600, 0.3f + 78 * 0.8f / 2 / 800};
  rig.double_click(rig.at(centre.x, centre.y));
  ASSERT_TRUE(app::record_of<records::OverlayState>(rig.state).violin_fingerboard_editor);
  EXPECT_EQ(app::record_of<records::OverlayState>(rig.state).violin_fingerboard_editor->opened_id, "fingerboard-v");
  // Opening a stored fingerboard makes its instrument and scale the remembered ones, in place of
  // the cello and the 2.0 set at the start.
  EXPECT_EQ(r.violin_fingerboard_instrument, core::FingerboardInstrument::Viola);
  EXPECT_FLOAT_EQ(r.violin_fingerboard_scale, 0.8f);
}

TEST(ItemTaps, MoverDoubleClicks) {
  CanvasRig rig;
  rig.state.history.config.username = "ana";
  core::BarreData barre;
  barre.id = "b1";
  barre.author = "ana";
  barre.start = {0.2f, 0.3f};
  barre.end = {0.6f, 0.3f};
  barre.thickness = 3;
  barre.label = "C.III";
  core::store_record_in_doc(*rig.state.document.markup_doc, maps::barres, barre.id, barre);
  // An unfinished barre is left pending so that the double click has something to clear when it
  // opens the label of the stored one.
  app::record_of<records::ToolState>(rig.state).ranges.pending_barre = records::PendingBarre{
      0, {0.1f, 0.1f}, {0.2f, 0.1f}};
  rig.tool(Tool::Mover);
  // Halfway between the ends at 0.2 and 0.6, on the barre's own height.
  rig.double_click(rig.at(0.4f, 0.3f));
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).ranges.barre_label_target_id, "b1");
  EXPECT_FALSE(app::record_of<records::ToolState>(rig.state).ranges.pending_barre);

  // Well below the barre, so the next double click in the same rig can only meet the comment.
  stored_comment(rig, "c2", "ana", {0.5f, 0.5f});
  // The same bytes as the 1240 ms row of CommentTaps, so the mover's double click must arrive at
  // the same choice as the comment tool's tap.
  give_sign(rig, "c2", {2, 0xD8, 0x04, 0, 0});
  rig.double_click(rig.at(0.5f, 0.5f));
  EXPECT_EQ(app::record_of<records::OverlayState>(rig.state).comment.target_id, "c2");
  EXPECT_EQ(app::record_of<records::OverlayState>(rig.state).comment.sign, (ui::CommentSignChoice{1000, 2, true}));

  // In a room another author's comment opens nothing.
  CanvasRig room;
  room.state.history.config.username = "ana";
  // With the room as source and another author, the same gesture that opened c2 above must leave
  // the editor without a target.
  room.state.document.source = app::RoomDocument{"R", {}, 1};
  stored_comment(room, "c3", "bo", {0.5f, 0.5f});
  room.tool(Tool::Mover);
  room.double_click(room.at(0.5f, 0.5f));
  EXPECT_FALSE(app::record_of<records::OverlayState>(room.state).comment.target_id);
}

}  // namespace
}  // namespace tolvarine::client::tools
