// The masking tape section in headless frames: its rows by tool and
// selection, a style going into the tool, the settings and the selected or
// last drawn tape (one undo step, only a tape the user may edit, its shape
// kept), and the "Peek All" and "Mask All" row with its hold.
#include "tolvarine/client/chrome/tool_settings/pages/masking_tape.hpp"

#include <gtest/gtest.h>

#include "../panel_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/app/undo.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/core/markup/doc/tapes.hpp"
#include "ui/widget_rig.hpp"

namespace tolvarine::client::chrome {
namespace {

using core::MaskingTapeShape;
using core::MaskingTapeStyle;

// Stores a Graphite strip with a 2 s flash and empties the undo history, so a later `can_undo()`
// tells only of what the panel did. The returned copy is what tests compare the stored tape with.
core::MaskingTapeData tape_of(PanelRig& rig, std::string id, std::string author = "me") {
  core::MaskingTapeData t;
  t.id = std::move(id);
  t.author = std::move(author);
  t.shape = MaskingTapeShape::Strip;
  t.start = {0.2f, 0.3f};
  t.end = {0.5f, 0.35f};
  t.style = MaskingTapeStyle::Graphite;
  t.flash_ms = 2000;
  tools::store_placed_record(rig.state, t);
  rig.state.document.markup_undo->clear();
  return t;
}

TEST(MaskingTapeSection, RowsByToolAndSelection) {
  // Without a selection the chips show the tool's values (Ivory, no flash). With one they show the
  // tape's own (Graphite, 2 s), under the mover as well as the tape tool.
  struct Case {
    Tool tool;
    bool selected;
    const char* title;  // none: another section
    const char* style;
    const char* flash;
  } cases[] = {
      {Tool::MaskingTape, false, "Masking Tape", "Ivory ⏷", "No flash ⏷"},
      {Tool::MaskingTape, true, "Customizing Masking Tape", "Graphite ⏷", "Flash 2 s ⏷"},
      {Tool::Mover, true, "Customizing Masking Tape", "Graphite ⏷", "Flash 2 s ⏷"},
      {Tool::Pen, true, nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    PanelRig rig;
    if (c.selected) {
      const auto t = tape_of(rig, "tape-1");
      // Selected through the tape's end variant here, through `MaskingTape` in the next test. Both
      // have to lead to the same section.
      app::record_of<records::ToolState>(rig.state).selection = MarkupKind{MarkupVariant::MaskingTapeEnd, t.id};
    }
    rig.tool(c.tool);
    rig.show();
    if (!c.title) {
      EXPECT_TRUE(rig.has_text("✏ Pen Tool"));
      EXPECT_FALSE(rig.has_text("Strip"));
      // The remaining checks would use this row's null strings.
      continue;
    }
    EXPECT_TRUE(rig.has_text(c.title)) << c.title;
    // One title contains the other, so this check holds only while `has_text` compares whole
    // texts.
    EXPECT_FALSE(rig.has_text(c.selected ? "Masking Tape" : "Customizing Masking Tape")) << c.title;
    for (const char* text : {"Strip", "Box", c.style, c.flash, "Peek All", "Mask All"})
      EXPECT_TRUE(rig.has_text(text)) << c.title << ": " << text;
  }
}

// One choice has three destinations: the tool's remembered style, the saved settings and the
// target tape. The first two take it in each case here. The tape takes it only if the user may
// edit it and something in it changes.
TEST(MaskingTapeSection, StyleGoesIntoTheTape) {
  struct Case {
    const char* name;
    bool selected;  // else the tape drawn last
    std::string author;
    std::optional<std::uint32_t> flash;  // the tape's
    std::vector<const char*> clicks;
    MaskingTapeShape shape;
    MaskingTapeStyle style;
    std::uint32_t flash_ms;  // the tool's
    // Expected for the repaint flag and the undo step together. It is false where the tape already
    // holds the value (2 s picked on a 2000 ms tape) and where the author is blocked.
    bool written;
  } cases[] = {
      {"a style",
       true,
       "me",
       2000,
       {"Graphite ⏷", "White"},
       MaskingTapeShape::Strip,
       MaskingTapeStyle::White,
       2000,
       true},
      {"no flash",
       false,
       "me",
       2000,
       {"Flash 2 s ⏷", "No flash"},
       MaskingTapeShape::Strip,
       MaskingTapeStyle::Graphite,
       0,
       true},
      {"its own flash",
       true,
       "me",
       2000,
       {"Flash 2 s ⏷", "Flash 2 s"},
       MaskingTapeShape::Strip,
       MaskingTapeStyle::Graphite,
       2000,
       false},
      // The shape is the tool's alone; a flash of 1.5 s is none.
      {"a box", true, "me", 1500, {"Box"}, MaskingTapeShape::Box, MaskingTapeStyle::Graphite, 0, true},
      {"a blocked author's tape",
       true,
       "other",
       2000,
       {"Graphite ⏷", "White"},
       MaskingTapeShape::Strip,
       MaskingTapeStyle::White,
       2000,
       false},
  };
  for (const Case& c : cases) {
    PanelRig rig;
    // Makes the tape by "other" one the user may not edit. Tapes by "me" are not affected.
    rig.state.history.config.blocked_users = {"other"};
    core::MaskingTapeData t = tape_of(rig, "tape-s", c.author);
    // `tape_of` stores 2000 ms, so the tape is stored again with the case's flash. That second
    // store has to be cleared from the undo history too.
    t.flash_ms = c.flash;
    tools::store_placed_record(rig.state, t);
    rig.state.document.markup_undo->clear();
    // The section finds its target either through the selection or, with none, through the id of
    // the tape drawn last.
    if (c.selected)
      app::record_of<records::ToolState>(rig.state).selection = MarkupKind{MarkupVariant::MaskingTape, t.id};
    else app::record_of<records::ToolState>(rig.state).ranges.last_mask_id = t.id;
    rig.tool(Tool::MaskingTape);
    rig.show();
    if (!c.selected) {
      // The tool's own style shows; give it the tape's first.
      app::record_of<records::ToolState>(rig.state).remembered.mask_style = MaskingTapeStyle::Graphite;
      app::record_of<records::ToolState>(rig.state).remembered.mask_flash_ms = 2000;
      // The chips have to be redrawn with the new values before the clicks. Otherwise they would
      // still read "Ivory ⏷" and "No flash ⏷", and the label "Flash 2 s ⏷" would not be found.
      rig.show();
    }
    for (const char* label : c.clicks) rig.click(rig.text_at(label));
    const auto& tool = app::record_of<records::ToolState>(rig.state).remembered;
    const auto& settings = rig.state.history.config;
    EXPECT_EQ(tool.mask_shape, c.shape) << c.name;
    EXPECT_EQ(tool.mask_style, c.style) << c.name;
    EXPECT_EQ(tool.mask_flash_ms, c.flash_ms) << c.name;
    EXPECT_EQ(settings.last_mask_shape, c.shape) << c.name;
    EXPECT_EQ(settings.last_mask_style, c.style) << c.name;
    EXPECT_EQ(settings.last_mask_flash_ms, c.flash_ms) << c.name;
    const core::MaskingTapeData after = rig.stored(t);
    // Holds for the "a box" case too: the tool and the settings turn to Box while the tape stays a
    // strip.
    EXPECT_EQ(after.shape, MaskingTapeShape::Strip) << c.name;
    EXPECT_EQ(rig.changed, c.written) << c.name;
    EXPECT_EQ(rig.state.document.markup_undo->can_undo(), c.written) << c.name;
    if (!c.written) {
      // Compares the whole record, so a blocked tape may not change in a single field even though
      // the tool took the new style.
      EXPECT_EQ(after, t) << c.name;
      continue;
    }
    EXPECT_EQ(after.style, c.style) << c.name;
    // The tool writes "no flash" as 0, the tape as an empty optional. In the "a box" case the
    // tape's 1500 ms gives 0 for the tool and so none for the tape, which is why that case counts
    // as written although the shape stays.
    EXPECT_EQ(after.flash_ms, c.flash_ms ? std::optional<std::uint32_t>(c.flash_ms) : std::nullopt) << c.name;
    // One undo has to bring back the complete tape, the 1500 ms flash included.
    ASSERT_TRUE(app::markup_undo_redo(rig.state.document, true)) << c.name;
    EXPECT_EQ(rig.stored(t), t) << c.name;
  }
}

TEST(MaskingTapeSection, PeekAndMaskAllByRole) {
  struct Case {
    const char* name;
    // Goes into the room document as the role: 1 may change the masks, 0 may not. With none the
    // document stays local and the masks can be changed.
    std::optional<std::uint8_t> room_role;  // none: a local document
    bool changes;
  } cases[] = {{"local", std::nullopt, true}, {"host", 1, true}, {"guest", 0, false}};
  for (const Case& c : cases) {
    PanelRig rig;
    const auto t = tape_of(rig, "tape-p");
    if (c.room_role) rig.state.document.source = app::RoomDocument{"ROOM", std::nullopt, *c.room_role};
    rig.tool(Tool::MaskingTape);
    rig.show();
    // Reads the mask state afresh from the markup document at each call, so the same lambda serves
    // before and after "Mask All".
    const auto state = [&] { return core::read_mask_state(rig.state.document.markup_doc->read(), t.id).state; };
    rig.click(rig.text_at("Peek All"));
    EXPECT_EQ(state() != core::MaskState::Covered, c.changes) << c.name;
    // Checked before "Mask All" is clicked, so that the flag speaks for the peek alone.
    EXPECT_EQ(rig.changed, c.changes) << c.name;
    rig.click(rig.text_at("Mask All"));
    // True for the guest as well, whose tape was never uncovered.
    EXPECT_EQ(state(), core::MaskState::Covered) << c.name;
  }
}

TEST(PeekMaskAllRow, HoldGesture) {
  enum class At { Inside, Left, Above, Below };
  struct Case {
    const char* name;
    // The button goes down at time 0, so these times are also the length of the hold in
    // milliseconds.
    std::vector<std::pair<std::uint64_t, At>> held;  // input time and pointer while the button is down
    std::vector<PeekAllAction> actions;              // every action but Nothing, in order
  } cases[] = {
      {"released after 1 s", {{1000, At::Inside}}, {PeekAllAction::Slow}},
      {"released after 5 s", {{5200, At::Inside}}, {PeekAllAction::AtOnce}},
      {"held 5 s", {{4999, At::Inside}, {5000, At::Inside}, {6000, At::Inside}}, {PeekAllAction::AtOnce}},
      {"off the left", {{1000, At::Left}}, {}},
      {"off the top", {{1000, At::Above}}, {}},
      {"below", {{1000, At::Below}}, {}},
  };
  for (const Case& c : cases) {
    // Lives outside the callback because the row is built anew in each frame and the hold has to
    // last from press to release.
    records::PeekHoldState hold;
    std::uint64_t now = 0;
    std::vector<PeekAllAction> seen;
    ui::WidgetRig rig([&](toolkit::Context& ctx) {
      PageRow row;
      const PeekMaskRequest r = peek_mask_all_row(ctx, row, true, hold, now);
      // Frames without a result are dropped, so `seen` shows both which action came and that it
      // came once.
      if (r.peek != PeekAllAction::Nothing) seen.push_back(r.peek);
    });
    rig.frame();
    rig.frame();
    // The chip is the box that contains the text's position. If several do, the one drawn last is
    // taken.
    std::optional<toolkit::Rect> chip;
    for (const auto& t : rig.shapes<TextShape>())
      for (const auto& box : rig.shapes<RectShape>())
        if (t.text == "Peek All" && box.rect.contains(t.pos)) chip = box.rect;
    ASSERT_TRUE(chip) << c.name;
    // The outside points lie 4 units past an edge and keep the chip's middle on the other axis, so
    // each case leaves the chip in one direction only.
    const auto point = [&](At at) {
      const base::Point m = ui::middle(*chip);
      switch (at) {
        case At::Left: return base::Point{chip->left - 4, m.y};
        case At::Above: return base::Point{m.x, chip->top - 4};
        case At::Below: return base::Point{m.x, chip->bottom + 4};
        default: return m;
      }
    };
    rig.move(point(At::Inside));
    rig.frame({toolkit::PointerButtonEvent{point(At::Inside), toolkit::PointerButton::Primary, true, {}}});
    EXPECT_TRUE(hold.holding) << c.name;
    base::Point last = point(At::Inside);
    // In "held 5 s" nothing is due at 4999. The hold is complete at 5000 and gives `AtOnce`, and
    // neither the move at 6000 nor the release may give a second action.
    for (const auto& [time, at] : c.held) {
      now = time;
      last = point(at);
      rig.move(last);
    }
    // Released where the pointer was last. Off the chip this ends the hold without an action, and
    // inside it after 1 s it gives `Slow`.
    rig.frame({toolkit::PointerButtonEvent{last, toolkit::PointerButton::Primary, false, {}}});
    rig.frame();
    EXPECT_EQ(seen, c.actions) << c.name;
    EXPECT_FALSE(hold.holding) << c.name;
  }
}

TEST(PeekMaskAllRow, Progress) {
  // The full hold is 5000 ms: 2500 ms of it give 0.5, and the 6000 ms of the next line are capped
  // at 1.
  EXPECT_EQ(peek_progress(1000, 3500), 0.5f);
  EXPECT_EQ(peek_progress(1000, 7000), 1.0f);
  EXPECT_EQ(peek_progress(1000, 500), 0.0f);  // the clock went back
  // With no start time there is no hold, whatever the clock says.
  EXPECT_EQ(peek_progress(std::nullopt, 9000), 0.0f);
}

}  // namespace
}  // namespace tolvarine::client::chrome
