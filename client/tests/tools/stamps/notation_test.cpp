// Stamping an armed notation symbol with a click, its ghost at the pointer,
// and the double click that opens the notation editor on a stored stamp.

#include "tolvarine/client/tools/stamps/notation.hpp"

#include <gtest/gtest.h>

#include "stamp_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/paint/marks/notation_stamps.hpp"
#include "tolvarine/client/records/overlay_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/timeline/state.hpp"
#include "tolvarine/client/tools/selection.hpp"
#include "tolvarine/core/markup/doc/access.hpp"
#include "tolvarine/core/markup/notation_symbols.hpp"

namespace tolvarine::client::tools {
namespace {

using core::NotationSymbol;
using core::Tool;
using tools::StampRig;

// Sends pointer frames through StampRig and checks what a click, a resting pointer and a double
// click leave in the markup document and in the tool, toolbar and overlay records. A symbol can be
// armed in two ways: as a one-shot in the tool state's stamps.notation, with a tool to go back to,
// or as a held symbol in the toolbar record's notation_armed. In both places 255 means nothing is
// armed. Each case builds its own rig or state, fills the records first and only then moves the
// pointer, because the gesture reads what is there at that moment.
constexpr auto kSymbol = static_cast<std::uint8_t>(NotationSymbol::Segno);

TEST(NotationStamping, AClickStampsTheArmedSymbolAtTheClampedPoint) {
  struct Case {
    const char* name;
    bool one_shot;
    bool locked;
    // rig.at maps it to the screen as left + x * width, so an x of 0 lands exactly on the page's
    // left edge.
    base::Point at;    // normalised, may lie on an edge
    // Left empty in the locked cases, which leave the loop before it is read.
    core::Point want;  // the stamp's position
  } cases[] = {
      {"one-shot", true, false, {0.25f, 0.4f}, {0.25f, 0.4f}},
      {"held", false, false, {0.7f, 0.1f}, {0.7f, 0.1f}},
      {"held at the left edge", false, false, {0.0f, 0.3f}, {0.0f, 0.3f}},
      {"one-shot while locked", true, true, {0.5f, 0.5f}, {}},
      {"held while locked", false, true, {0.5f, 0.5f}, {}},
  };
  for (const Case& c : cases) {
    StampRig rig;
    rig.state.history.config.username = "ana";
    // The stamp is expected to take its colour and size from these remembered values, so they must
    // be set before the press.
    app::record_of<records::ToolState>(rig.state).remembered.zelk_color = {1, 2, 3, 255};
    app::record_of<records::ToolState>(rig.state).remembered.zelk_size = 30;
    rig.tool(Tool::NotationStamp);
    // Held by reference across the press, so the later expectations on e see what the click
    // changed.
    auto& e = app::record_of<records::ToolState>(rig.state).stamps.notation;
    if (c.one_shot) {
      e.one_shot_symbol = kSymbol;
      // The return tool is set together with the symbol; the click must bring back this tool, not
      // merely leave the notation tool.
      e.one_shot_return_tool = core::tool_byte(Tool::Pen);
    } else {
      app::record_of<records::ToolbarState>(rig.state).notation_armed = kSymbol;
    }
    // An open timeline is what locks the page here: the same click must then store nothing,
    // whichever way the symbol is armed.
    app::record_of<timeline::TimelineState>(rig.state).open = c.locked;
    rig.press(rig.at(c.at.x, c.at.y));
    // Read from the markup document itself through a transaction, and a copy: it does not grow
    // with later clicks.
    const auto stored = rig.records<core::NotationStampData>();
    if (c.locked) {
      EXPECT_TRUE(stored.empty()) << c.name;
      continue;
    }
    // No picker opens under an armed symbol.
    EXPECT_EQ(e.target, records::NotationEditorTarget{records::NotationEditorClosed{}}) << c.name;
    // An assertion rather than an expectation, because stored[0] is indexed from here on.
    ASSERT_EQ(stored.size(), 1u) << c.name;
    EXPECT_EQ(stored[0].symbol, NotationSymbol::Segno);
    // The point has gone from page units to the screen and back in floats, so it is compared with
    // a tolerance.
    EXPECT_NEAR(stored[0].pos.x, c.want.x, 1e-4) << c.name;
    EXPECT_NEAR(stored[0].pos.y, c.want.y, 1e-4) << c.name;
    EXPECT_EQ(stored[0].color, (core::Color{1, 2, 3, 255}));
    EXPECT_EQ(stored[0].size, 30.0f);
    EXPECT_EQ(stored[0].author, "ana");
    // Stamping also notes the symbol's name in the settings as the recent one.
    EXPECT_EQ(rig.state.history.config.notation_recent, "Segno");
    if (c.one_shot) {
      // Once, then the tool it came from is back with the stamp selected.
      EXPECT_EQ(e.one_shot_symbol, 255);
      EXPECT_EQ(app::record_of<records::ToolState>(rig.state).active_tool, core::tool_byte(Tool::Pen));
      // Compares the kind and the id, so the selection must be the very record just stored.
      EXPECT_EQ(app::record_of<records::ToolState>(rig.state).selection,
                (core::MarkupKind{core::MarkupVariant::NotationStamp, stored[0].id}));
    } else {
      // Held: stays, and the next click stamps again.
      EXPECT_EQ(app::record_of<records::ToolbarState>(rig.state).notation_armed, kSymbol);
      EXPECT_FALSE(app::record_of<records::ToolState>(rig.state).selection);
      // Away from the first stamp of both held cases, so the click meets free page.
      rig.press(rig.at(0.5f, 0.6f));
      EXPECT_EQ(rig.records<core::NotationStampData>().size(), 2u) << c.name;
      // Under another tool the held symbol stamps nothing.
      rig.tool(Tool::Pen);
      // rig.tool only writes active_tool and no frame has run since, so notation_armed still holds
      // the symbol. The refusal must therefore come from stamp_held_notation's own look at the
      // tool.
      EXPECT_FALSE(stamp_held_notation(rig.state, 0, {0.5f, 0.5f})) << c.name;
    }
  }
}

TEST(NotationStamping, TheGhostFollowsThePointerInsteadOfTheBadge) {
  struct Case {
    const char* name;
    std::uint8_t held;
    bool ghost;
  } cases[] = {{"held symbol", kSymbol, true}, {"nothing armed", 255, false}};
  for (const Case& c : cases) {
    StampRig rig;
    // The second case expects a badge, so the tool cursor setting is on for both.
    rig.state.history.config.tool_cursor = true;
    rig.tool(Tool::NotationStamp);
    app::record_of<records::ToolbarState>(rig.state).notation_armed = c.held;
    app::record_of<records::ToolState>(rig.state).remembered.zelk_color = {200, 100, 0, 255};
    app::record_of<records::ToolState>(rig.state).remembered.zelk_size = 20;
    const base::Point p = rig.at(0.4f, 0.3f);
    rig.frame({toolkit::PointerMoved{p}});
    // The shapes read below belong to the frame run last, and this one starts with the pointer
    // already in place.
    rig.frame();
    // The symbol's glyph, as its stamp draws it.
    const std::string glyph(core::notation_symbol_info(NotationSymbol::Segno).glyph);
    // The ghost carries the remembered colour with alpha 210 instead of 255, so matching on colour
    // as well as text tells it from a stamp drawn in full strength.
    const toolkit::Color colour = toolkit::premultiplied(200, 100, 0, 210);
    std::optional<toolkit::TextShape> ghost;
    for (const auto& s : rig.runner.context().shapes())
      if (const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind); t && t->text == glyph && t->color == colour)
        ghost = *t;
    EXPECT_EQ(ghost.has_value(), c.ghost) << c.name;
    // The badge is drawn only without an armed symbol.
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).cursor_badge.frame == ImGui::GetFrameCount(), !c.ghost)
        << c.name;
    if (!ghost) continue;
    // At the stamp's size on the screen, its ink centred on the pointer.
    const paint::InkFont font = paint::notation_glyph_font(NotationSymbol::Segno, 20 * 1.0f);
    // The 20 given to notation_glyph_font is the remembered size set above. The ghost is held to
    // the size that function returns, which need not be 20 itself.
    EXPECT_FLOAT_EQ(ghost->size, font.size);
    const toolkit::TextLayout l = rig.runner.context().lay_out_text(glyph, font.size, font.family);
    // The text position is not the middle of the ink, so the ink box is added. With ink from 2 to
    // 12, for example, its middle is 7 and the text must start 7 left of the pointer.
    EXPECT_NEAR(ghost->pos.x + (l.ink.left + l.ink.right) / 2, p.x, 0.01f);
    EXPECT_NEAR(ghost->pos.y + (l.ink.top + l.ink.bottom) / 2, p.y, 0.01f);
  }
}

TEST(NotationStamping, ADoubleClickOpensTheEditorOnAStoredStamp) {
  struct Case {
    Tool tool;
    // The comment takes the stamp's place at the same point; the two are not stored together.
    bool on_comment;
    bool opens;
  } cases[] = {{Tool::Mover, false, true},
               {Tool::NotationStamp, false, true},
               {Tool::NotationStamp, true, false},
               {Tool::Pen, false, false}};
  for (const Case& c : cases) {
    StampRig rig;
    rig.state.history.config.username = "ana";
    core::NotationStampData stamp;
    stamp.id = "notation-a";
    stamp.author = "ana";
    stamp.page_index = 0;
    stamp.pos = {0.1f, 0.3f};  // the editor opens right of it, away from the pointer
    stamp.symbol = NotationSymbol::Coda;
    stamp.size = 30;
    core::CommentData comment;
    comment.id = "c1";
    comment.author = "ana";
    comment.pos = {0.1f, 0.3f};
    if (c.on_comment) {
      // Written both to the markup document and to the state's own markup maps, so the two agree
      // from the first frame.
      core::store_record_in_doc(*rig.state.document.markup_doc, core::markup_maps::comments, comment.id, comment);
      rig.state.document.markup.comments[comment.id] = comment;
    } else {
      core::store_record_in_doc(*rig.state.document.markup_doc, core::markup_maps::notation_stamps, stamp.id, stamp);
      rig.state.document.markup.notation_stamps[stamp.id] = stamp;
    }
    rig.tool(c.tool);
    const base::Point p = rig.at(0.1f, 0.3f);
    rig.frame({toolkit::PointerMoved{p}});
    // Two presses and releases at one unmoved point, each event in a frame of its own.
    for (int i = 0; i < 2; ++i) {
      rig.frame({toolkit::PointerButtonEvent{p, toolkit::PointerButton::Primary, true, {}}});
      rig.frame({toolkit::PointerButtonEvent{p, toolkit::PointerButton::Primary, false, {}}});
    }
    rig.frame();
    const auto& e = app::record_of<records::ToolState>(rig.state).stamps.notation;
    if (c.opens) {
      EXPECT_EQ(e.target, records::NotationEditorTarget{records::NotationEditorExisting{"notation-a"}});
      // The anchor is the stamp's stored position, not a point worked out from the pointer.
      EXPECT_EQ(e.anchor, stamp.pos);
      EXPECT_EQ(e.page, 0);
    } else {
      // Only an editor on a stored stamp is ruled out; another kind of target would pass.
      EXPECT_FALSE(std::holds_alternative<records::NotationEditorExisting>(e.target));
    }
    // This bites only for the notation tool, which must not open the comment editor even when the
    // comment is hit. For the other tools the second half is false, so the line passes whatever
    // the target is.
    EXPECT_FALSE(app::record_of<records::OverlayState>(rig.state).comment.target_id.has_value() &&
                 c.tool == Tool::NotationStamp);
  }
}

// A tool chosen by other means disarms both symbols and keeps the new tool;
// stamping a one-shot symbol gives its tool back without that check.
TEST(NotationStamping, AnotherToolDisarmsTheSymbols) {
  struct Case {
    const char* name;
    Tool next;  // the tool chosen after arming
    bool armed_after;
  } cases[] = {
      {"the pencil chosen", Tool::Pen, false},
      {"the eraser chosen", Tool::Eraser, false},
      {"the notation tool kept", Tool::NotationStamp, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app::AppState state = app::construct_app_state(core::LoadedSettings{});
    // Both tools start as the notation tool, so the state shows no change of tool until the case
    // makes one.
    app::record_of<records::ToolState>(state).active_tool = app::record_of<records::ToolState>(state).previous_tool =
        core::tool_byte(Tool::NotationStamp);
    auto& e = app::record_of<records::ToolState>(state).stamps.notation;
    e.one_shot_symbol = kSymbol;
    e.one_shot_return_tool = core::tool_byte(Tool::Text);
    app::record_of<records::ToolbarState>(state).notation_armed = kSymbol;
    // previous_tool stays on the notation tool. The first two cases thus hand
    // commit_overlay_editors a pair that differs, and the third a pair that is equal.
    app::record_of<records::ToolState>(state).active_tool = core::tool_byte(c.next);
    tools::commit_overlay_editors(state);
    // Disarming must not act like a finished one-shot: Text, the stored return tool, may not
    // replace the tool just chosen.
    EXPECT_EQ(app::record_of<records::ToolState>(state).active_tool, core::tool_byte(c.next));
    EXPECT_EQ(one_shot_notation(state).has_value(), c.armed_after);
    EXPECT_EQ(held_notation(state).has_value(), c.armed_after);
    // 255 also stands for no return tool, so a disarmed one-shot leaves no tool behind to go back
    // to.
    EXPECT_EQ(e.one_shot_return_tool, c.armed_after ? core::tool_byte(Tool::Text) : 255);
  }
  // The one-shot stamp's own return passes the check: the stamp stays selected.
  StampRig rig;
  // Puts the check into the rig's frames. press() runs one frame after the release, so the check
  // meets the change from the notation tool to the pen before the expectations below are read.
  rig.before_board = [&](toolkit::Context&) { tools::commit_overlay_editors(rig.state); };
  app::record_of<records::ToolState>(rig.state).active_tool =
      app::record_of<records::ToolState>(rig.state).previous_tool = core::tool_byte(Tool::NotationStamp);
  app::record_of<records::ToolState>(rig.state).stamps.notation.one_shot_symbol = kSymbol;
  app::record_of<records::ToolState>(rig.state).stamps.notation.one_shot_return_tool = core::tool_byte(Tool::Pen);
  rig.press(rig.at(0.3f, 0.3f));
  EXPECT_EQ(rig.records<core::NotationStampData>().size(), 1u);
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).active_tool, core::tool_byte(Tool::Pen));
  EXPECT_TRUE(app::record_of<records::ToolState>(rig.state).selection);
}

}  // namespace
}  // namespace tolvarine::client::tools
