// The notation picker over the page in headless frames: when it opens and
// closes, what a choice writes, the recent symbols it keeps, and where it
// sits.

#include "tolvarine/client/overlays/notation/picker.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "../../tools/canvas_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/magic_pen/dial_press.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/tools/stamps/notation.hpp"
#include "tolvarine/core/markup/doc/access.hpp"
#include "tolvarine/core/markup/notation_symbols.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::overlays {
namespace {

namespace fs = std::filesystem;
using core::NotationSymbol;
using core::Tool;
using records::NotationEditorClosed;
using records::NotationEditorExisting;
using records::NotationEditorNew;
using records::NotationEditorTarget;
using tools::CanvasRig;
using tools::stored_records;

// Reads the stamps back from the document's own map, so a test sees what was really written. The
// open document's collection, state.document.markup, is a second place and is checked separately.
std::vector<core::NotationStampData> stamps(CanvasRig& rig) {
  return stored_records<core::NotationStampData>(rig.state, core::markup_maps::notation_stamps);
}

// An empty rectangle gives (0, 0), so a tap on the centre of a cell that was not found would land
// in the window's corner without any error here.
base::Point centre(base::Rect r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The screen rectangle of the picker's cell of a symbol in a section.
base::Rect cell_of(CanvasRig& rig, NotationSymbol symbol, std::uint8_t section) {
  // The cells are there while the picker is shown and are gone once it has closed. Without them,
  // or without a match, the result is an empty rectangle of width 0, which a caller can test for.
  const auto& cells = app::record_of<records::ToolState>(rig.state).stamps.notation.cells;
  if (!cells) return {};
  // The symbol alone is not enough: one chosen before stands both in the recent row and in its own
  // section, so the section decides which of the two cells is meant.
  for (const auto& c : cells->cells)
    if (c.symbol == symbol && c.section == section) return c.rect;
  return {};
}

// A rig with the notation tool, a user, a stamp colour and size, and the
// settings file in a folder of its own.
struct PickerRig : CanvasRig {
  // The process number keeps test programs that run side by side apart. Rigs within one process
  // share the folder, so they must live one after another, as the loops below have them.
  fs::path dir = fs::temp_directory_path() / ("notation_picker_" + std::to_string(::getpid()));
  PickerRig() {
    // Clears what an aborted run with the same process number may have left, so a settings file
    // found here later was written by this rig.
    fs::remove_all(dir);
    fs::create_directories(dir);
    state.history.path = dir / "history.json";
    state.history.config.username = "ana";
    // A new stamp takes this colour and size. They differ from those of the stored stamp in the
    // test further down (200, 0, 0 and 33), so the result tells which source was used.
    app::record_of<records::ToolState>(state).remembered.zelk_color = {10, 20, 30, 255};
    app::record_of<records::ToolState>(state).remembered.zelk_size = 26;
    tool(Tool::NotationStamp);
  }
  ~PickerRig() { fs::remove_all(dir); }
  // Refers to the live state, not a copy: a later frame can change what it shows or empty the
  // cells. Copy a rectangle or the anchor before the tap that may close the picker.
  const records::NotationEditorState& editor() const {
    return app::record_of<records::ToolState>(state).stamps.notation;
  }
};

TEST(NotationPicker, OpensWithATapAndClosesOnAClickOutsideWithoutWriting) {
  PickerRig rig;
  rig.tap(rig.at(0.3f, 0.2f));
  ASSERT_EQ(rig.editor().target, NotationEditorTarget{NotationEditorNew{}});
  // The tap goes from a fraction of the page to screen coordinates and back, so the anchor is
  // compared within a small tolerance.
  EXPECT_NEAR(rig.editor().anchor.x, 0.3f, 1e-4);
  EXPECT_NEAR(rig.editor().anchor.y, 0.2f, 1e-4);
  ASSERT_TRUE(rig.editor().cells);
  EXPECT_EQ(rig.editor().cells->cells.size(), core::kNotationSymbolCount);  // no recent row yet
  // More frames and moves over the page keep it open.
  rig.frame({toolkit::PointerMoved{rig.at(0.6f, 0.5f)}});
  rig.frame();
  EXPECT_NE(rig.editor().target, NotationEditorTarget{NotationEditorClosed{}});
  // A click inside the picker but on no cell keeps it open.
  const base::Rect frame = rig.editor().cells->frame;
  rig.tap({frame.left + 4, frame.top + 4});
  EXPECT_NE(rig.editor().target, NotationEditorTarget{NotationEditorClosed{}});
  // A click on the page outside closes it, writes nothing and opens no new picker.
  const base::Point outside{frame.left - 20, frame.top + 10};
  // Makes sure the point is on the page. Beside the page, the click could not show that closing
  // also keeps the notation tool, still active, from opening the next picker.
  ASSERT_TRUE(app::record_of<records::BoardRecord>(rig.state).page_rects.at(0).contains(outside));
  rig.tap(outside);
  EXPECT_EQ(rig.editor().target, NotationEditorTarget{NotationEditorClosed{}});
  EXPECT_FALSE(rig.editor().cells);
  EXPECT_TRUE(stamps(rig).empty());
  EXPECT_EQ(rig.state.history.config.notation_recent, "");
}

TEST(NotationPicker, EscapeAndTheCloseCrossClose) {
  struct Case {
    const char* name;
    bool first_frame;  // Escape in the frame that first shows the picker
    bool cross;
  } cases[] = {{"escape at once", true, false}, {"escape later", false, false}, {"close cross", false, true}};
  for (const Case& c : cases) {
    PickerRig rig;
    // Opens the picker by a direct call, with no frame drawn yet. That lets the first case send
    // Escape in the very frame that first shows it, which a tap could not do.
    tools::open_notation_editor_at(rig.state, 0, {0.3f, 0.3f});
    if (c.first_frame) {
      rig.frame({toolkit::KeyEvent{toolkit::Key::Escape, true, false, {}}});
    } else {
      rig.frame();
      ASSERT_TRUE(rig.editor().cells) << c.name;
      const base::Rect f = rig.editor().cells->frame;
      // The cross has no entry among the cells, so its place is counted from the frame's top-right
      // corner: 22 to the left and 17 down. A frame with its right edge at 500 and its top at 100
      // is tapped at (478, 117).
      if (c.cross) rig.tap({f.right - 12 - 10, f.top + 17});
      else rig.frame({toolkit::KeyEvent{toolkit::Key::Escape, true, false, {}}});
    }
    EXPECT_EQ(rig.editor().target, NotationEditorTarget{NotationEditorClosed{}}) << c.name;
    EXPECT_TRUE(stamps(rig).empty()) << c.name;
  }
}

TEST(NotationPicker, AChoiceWritesTheStampAndRemembersItsSymbol) {
  PickerRig rig;
  rig.tap(rig.at(0.3f, 0.2f));
  const core::Point anchor = rig.editor().anchor;
  const base::Rect sharp = cell_of(rig, NotationSymbol::Sharp, 0);
  // Without this check a missing cell would send the tap to (0, 0), and the failure would show up
  // later as a picker closed without a stamp.
  ASSERT_GT(sharp.width(), 0);
  rig.tap(centre(sharp));
  EXPECT_EQ(rig.editor().target, NotationEditorTarget{NotationEditorClosed{}});
  EXPECT_FALSE(rig.editor().cells);
  const auto stored = stamps(rig);
  ASSERT_EQ(stored.size(), 1u);
  const core::NotationStampData& s = stored[0];
  // Searching backwards from position 0 can match at the very start alone, so this is a test for
  // the prefix. The whole id is then 9 + 36 = 45 characters long.
  EXPECT_EQ(s.id.rfind("notation-", 0), 0u);
  EXPECT_EQ(s.id.size(), 9u + 36u);
  EXPECT_EQ(s.author, "ana");
  EXPECT_EQ(s.page_index, 0);
  EXPECT_EQ(s.pos, anchor);
  EXPECT_EQ(s.symbol, NotationSymbol::Sharp);
  EXPECT_EQ(s.color, (core::Color{10, 20, 30, 255}));
  EXPECT_EQ(s.size, 26.0f);
  // The open document's collection has it, it is selected, and the
  // settings file already names its symbol.
  ASSERT_TRUE(rig.state.document.markup.notation_stamps.contains(s.id));
  EXPECT_EQ(rig.state.document.markup.notation_stamps.at(s.id), s);
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).selection,
            (core::MarkupKind{core::MarkupVariant::NotationStamp, s.id}));
  // Read from the file rather than from memory: the choice itself must save the settings, not some
  // later step.
  EXPECT_EQ(core::load_history_config(rig.state.history.path).config.notation_recent, "Sharp");
  // The picker opens again with Sharp in its recent row.
  app::record_of<records::ToolState>(rig.state).selection.reset();
  // Well away from the stamp just stored at (0.3, 0.2), so the tap meets bare page and opens a new
  // picker.
  rig.tap(rig.at(0.6f, 0.6f));
  ASSERT_TRUE(rig.editor().cells);
  EXPECT_EQ(rig.editor().cells->cells.front().symbol, NotationSymbol::Sharp);
  EXPECT_EQ(rig.editor().cells->cells.front().section, core::kRecentSection);
}

TEST(NotationPicker, AChoiceWhileEditingIsLockedWritesNothing) {
  PickerRig rig;
  rig.tap(rig.at(0.3f, 0.2f));
  // The lock comes after the picker has opened, so it is the choice that has to notice it. The
  // picker still closes, but neither the document, the open collection nor the recent list
  // changes.
  rig.state.document.room_read_only = true;
  rig.tap(centre(cell_of(rig, NotationSymbol::Sharp, 0)));
  EXPECT_EQ(rig.editor().target, NotationEditorTarget{NotationEditorClosed{}});
  EXPECT_TRUE(stamps(rig).empty());
  EXPECT_TRUE(rig.state.document.markup.notation_stamps.empty());
  EXPECT_EQ(rig.state.history.config.notation_recent, "");
}

// Four runs: the stamp is still there or was deleted while its picker stood open, each opened with
// the mover and with the notation tool.
TEST(NotationPicker, AStoredStampKeepsItsFieldsUnlessItWasDeleted) {
  for (const bool deleted : {false, true}) {
    for (const Tool opener : {Tool::Mover, Tool::NotationStamp}) {
      PickerRig rig;
      core::NotationStampData old;
      old.id = "notation-old";
      old.author = "ana";
      old.pos = {0.1f, 0.3f};  // the picker opens right of it
      old.symbol = NotationSymbol::Fermata;
      old.color = {200, 0, 0, 255};
      old.size = 33;
      // The stamp is put by hand into both places, the document's map and the open document's
      // collection, as a stored stamp would be found in both.
      core::store_record_in_doc(*rig.state.document.markup_doc, core::markup_maps::notation_stamps, old.id, old);
      rig.state.document.markup.notation_stamps[old.id] = old;
      rig.tool(opener);
      rig.double_click(rig.at(0.1f, 0.3f));
      // The second press opened it; its release did not close it.
      ASSERT_EQ(rig.editor().target, NotationEditorTarget{NotationEditorExisting{"notation-old"}})
          << static_cast<int>(opener);
      EXPECT_EQ(rig.editor().anchor, old.pos);
      // The stamp's own symbol is outlined.
      const base::Rect fermata = cell_of(rig, NotationSymbol::Fermata, 7);
      bool outlined = false;
      // Looks for a rectangle exactly on the cell with a stroke 1.5 wide. Only shapes painted
      // directly are searched, not those inside a composite.
      for (const auto& shape : rig.runner.context().shapes())
        if (const auto* r = std::get_if<toolkit::RectShape>(&shape.shape.kind))
          outlined |= r->rect == fermata && r->stroke.width == 1.5f;
      EXPECT_TRUE(outlined);
      if (deleted) {
        rig.state.document.markup.notation_stamps.clear();
        // Removes the stamp from the document too, while the picker still names it as its target.
        // The commit comes before the tap, so the choice finds it gone.
        auto txn = rig.state.document.markup_doc->write();
        txn.find_map(core::markup_maps::notation_stamps)->remove(txn, "notation-old");
        txn.commit();
      }
      rig.tap(centre(cell_of(rig, NotationSymbol::Flat, 0)));
      const auto stored = stamps(rig);
      ASSERT_EQ(stored.size(), 1u);
      // For a stamp still there, the symbol alone changes: id, place, colour and size stay. For a
      // deleted one a new stamp is expected at the old place, with a new id and the rig's
      // remembered colour and size.
      core::NotationStampData want = old;
      want.symbol = NotationSymbol::Flat;
      if (deleted) {
        EXPECT_NE(stored[0].id, old.id);
        EXPECT_EQ(stored[0].id.rfind("notation-", 0), 0u);
        want.id = stored[0].id;
        want.color = {10, 20, 30, 255};
        want.size = 26;
      }
      EXPECT_EQ(stored[0], want) << "deleted " << deleted;
    }
  }
}

TEST(NotationPicker, FromTheMagicPensDialItHandsTheMagicPenBack) {
  struct Case {
    bool choose;
  } cases[] = {{true}, {false}};
  for (const Case& c : cases) {
    PickerRig rig;
    rig.tool(Tool::MagicPen);
    app::record_of<records::ToolState>(rig.state).previous_tool =
        app::record_of<records::ToolState>(rig.state).active_tool;
    // Sets up the press the dial would be open on, at (0.1, 0.3) of page 0. The picker must take
    // its anchor from this press, since no tap on the page happens here.
    app::record_of<records::ToolState>(rig.state).canvas_press.press = records::MagicPenDialPress{
        {0.1f, 0.3f}, 0, true};
    magic_pen::apply_dial_choice(rig.state, core::tool_byte(Tool::NotationStamp));
    EXPECT_EQ(rig.editor().target, NotationEditorTarget{NotationEditorNew{}});
    EXPECT_EQ(rig.editor().anchor, (core::Point{0.1f, 0.3f}));
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).active_tool, core::tool_byte(Tool::MagicPen));
    // The dial's choice has set the target and the anchor; the cells to tap on are filled in when
    // the picker is drawn.
    rig.frame();
    rig.frame();
    ASSERT_TRUE(rig.editor().cells);
    if (c.choose) rig.tap(centre(cell_of(rig, NotationSymbol::Natural, 0)));
    else rig.frame({toolkit::KeyEvent{toolkit::Key::Escape, true, false, {}}});
    EXPECT_EQ(rig.editor().target, NotationEditorTarget{NotationEditorClosed{}});
    // Whether a symbol was chosen or Escape pressed, no dial press may be left over, and the magic
    // pen stays the active tool.
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).canvas_press.press,
              records::CanvasPress{records::PressIdle{}});
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).active_tool, core::tool_byte(Tool::MagicPen));
    const auto stored = stamps(rig);
    ASSERT_EQ(stored.size(), c.choose ? 1u : 0u);
    if (c.choose) {
      // The stamp chosen through the dial also becomes the magic pen's current item, under the
      // same id the document stores.
      EXPECT_EQ(app::record_of<records::ToolState>(rig.state).canvas_press.magic_pen_item,
                (core::MarkupKind{core::MarkupVariant::NotationStamp, stored[0].id}));
    }
  }
}

TEST(NotationPicker, RecentSymbolsKeepTheLastEightNewestFirst) {
  PickerRig rig;
  const NotationSymbol nine[] = {NotationSymbol::Fermata, NotationSymbol::Accent,   NotationSymbol::Marcato,
                                 NotationSymbol::Tenuto,  NotationSymbol::Staccato, NotationSymbol::Trill,
                                 NotationSymbol::Mordent, NotationSymbol::Turn,     NotationSymbol::Coda};
  for (const NotationSymbol s : nine) {
    // The armed symbol is held as its number, and stamping with it skips the picker. So this route
    // must feed the recent list as well.
    app::record_of<records::ToolbarState>(rig.state).notation_armed = static_cast<std::uint8_t>(s);
    ASSERT_TRUE(tools::stamp_held_notation(rig.state, 0, {0.5f, 0.5f}));
  }
  // Nine symbols went in and eight stay, in reverse order: Coda, stamped last, leads, and Fermata,
  // stamped first, has dropped out.
  const char* eight = "Coda,Turn,Mordent,Trill,Staccato,Tenuto,Marcato,Accent";
  EXPECT_EQ(rig.state.history.config.notation_recent, eight);
  EXPECT_EQ(core::load_history_config(rig.state.history.path).config.notation_recent, eight);
  // Trill is already fourth in the list. Stamping it again moves it to the front without a second
  // entry, so the list still has eight and Accent stays last.
  app::record_of<records::ToolbarState>(rig.state).notation_armed = static_cast<std::uint8_t>(NotationSymbol::Trill);
  ASSERT_TRUE(tools::stamp_held_notation(rig.state, 0, {0.5f, 0.5f}));
  EXPECT_EQ(rig.state.history.config.notation_recent, "Trill,Coda,Turn,Mordent,Staccato,Tenuto,Marcato,Accent");
  // The picker's recent row shows them in that order.
  app::record_of<records::ToolbarState>(rig.state).notation_armed = 255;
  // With 255 no symbol is armed, so the tap opens the picker instead of stamping.
  rig.tap(rig.at(0.3f, 0.2f));
  ASSERT_TRUE(rig.editor().cells);
  std::vector<NotationSymbol> row;
  for (const auto& c : rig.editor().cells->cells)
    if (c.section == core::kRecentSection) row.push_back(c.symbol);
  EXPECT_EQ(row, (std::vector<NotationSymbol>{NotationSymbol::Trill, NotationSymbol::Coda, NotationSymbol::Turn,
                                              NotationSymbol::Mordent, NotationSymbol::Staccato, NotationSymbol::Tenuto,
                                              NotationSymbol::Marcato, NotationSymbol::Accent}));
}

TEST(NotationPicker, StaysInsideTheVisiblePageNearItsEdges) {
  PickerRig rig;
  const base::Rect page = app::record_of<records::BoardRecord>(rig.state).page_rects.at(0);
  ASSERT_TRUE(app::record_of<records::BoardRecord>(rig.state).board_viewport);
  const base::Rect clip =
      *app::record_of<records::BoardRecord>(rig.state).board_viewport;  // the page runs past its bottom
  // The cases at the bottom need the page to run on below the viewport; otherwise they would test
  // the page's edge and not the visible one.
  ASSERT_GT(page.bottom, clip.bottom);
  // The page's visible part.
  const base::Rect seen{std::max(page.left, clip.left), std::max(page.top, clip.top), std::min(page.right, clip.right),
                        std::min(page.bottom, clip.bottom)};
  // Each point lies 5 from an edge where the picker has no room, and 40 from an edge where it has.
  // The flags say on which side of the point it must then stand.
  struct Case {
    base::Point at;  // on the screen
    bool left_of_anchor, above_anchor;
  } cases[] = {
      {{seen.right - 5, seen.top + 40}, true, false},
      {{seen.left + 40, seen.bottom - 5}, false, true},
      {{seen.right - 5, seen.bottom - 5}, true, true},
  };
  for (const Case& c : cases) {
    // Turns the screen point into a fraction of the page, the form the anchor has. With the page's
    // left edge at 100 and a width of 600, x = 400 becomes 0.5.
    tools::open_notation_editor_at(rig.state, 0,
                                   {(c.at.x - page.left) / page.width(), (c.at.y - page.top) / page.height()});
    rig.frame();
    ASSERT_TRUE(rig.editor().cells);
    const base::Rect f = rig.editor().cells->frame;
    // The picker keeps 8 clear of the viewport on all four sides; the 1e-3 allows for rounding in
    // the float sums.
    EXPECT_GE(f.left, clip.left + 8 - 1e-3f);
    EXPECT_GE(f.top, clip.top + 8 - 1e-3f);
    EXPECT_LE(f.right, clip.right - 8 + 1e-3f);
    EXPECT_LE(f.bottom, clip.bottom - 8 + 1e-3f);
    // Comparing the two truth values checks both directions: the picker must flip to the other
    // side where room is short, and must not where there is enough.
    EXPECT_EQ(f.right <= c.at.x, c.left_of_anchor);
    EXPECT_EQ(f.bottom <= c.at.y, c.above_anchor);
    for (const auto& cell : rig.editor().cells->cells) EXPECT_GE(cell.rect.left, f.left);
  }
}

}  // namespace
}  // namespace tolvarine::client::overlays
