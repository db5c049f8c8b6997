// The menus: their entries per state as tables, the commands behind them,
// and the bar in headless frames of the whole program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "first_run.hpp"
#include "rig_folder.hpp"
#include "test_paths.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/app/undo.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/menus/fingerings_menu.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/chrome/menus/record.hpp"
#include "tolvarine/client/chrome/notation_toolbar/items.hpp"
#include "tolvarine/client/chrome/pills/tip_pill.hpp"
#include "tolvarine/client/crop/crop_window.hpp"
#include "tolvarine/client/pdf_search/record.hpp"
#include "tolvarine/client/program/shell_app.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/collaboration_menu.hpp"
#include "tolvarine/client/timeline/state.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/markup/doc/tapes.hpp"
#include "tolvarine/core/room/metadata.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;
using chrome::MenuEntry;
namespace fs = std::filesystem;

namespace tolvarine::client::chrome {

namespace {

// Test data is found from this folder, so the tests do not depend on the directory they are
// started in.
const fs::path kSource = TOLVARINE_SOURCE_DIR;

// A state with default settings and a local document of two pages, 600 by 800, made without a
// window. It has no PDF bytes, so rows that need an open score's bytes start out disabled.
app::AppState local_state() {
  app::AppState s = app::construct_app_state(core::LoadedSettings{});
  s.document.source = app::LocalDocument{};
  s.document.page_sizes = {{600, 800}, {600, 800}};
  return s;
}

// Separators become "-", so that one comparison checks the rows, their order and their grouping.
std::vector<std::string> labels(const std::vector<MenuEntry>& entries) {
  std::vector<std::string> out;
  for (const auto& e : entries) out.push_back(e.kind == MenuEntry::Kind::Separator ? "-" : e.label);
  return out;
}

// Throws for an unknown label, which fails the test with the label's name instead of dereferencing
// null. The reference points into the given vector: with a list built in the call itself it is
// valid only to the end of that expression, so a test that keeps the entry must keep the list
// first.
const MenuEntry& entry(const std::vector<MenuEntry>& entries, std::string_view label) {
  const MenuEntry* e = chrome::find_menu_entry(entries, label);
  if (!e) throw std::runtime_error("no entry " + std::string(label));
  return *e;
}

// Calls the row's action directly, as a click would, but without looking at whether the row is
// enabled. The fresh context is dropped afterwards, so only changes to the state can be checked.
void run(app::AppState& s, const std::vector<MenuEntry>& entries, std::string_view label) {
  Context context;
  entry(entries, label).action(s, context);
}

// The tape goes into the plain markup first and is then written to the markup document, the place
// from which tape_state() reads.
void add_tape(app::AppState& s, const std::string& id) {
  core::MaskingTapeData tape;
  tape.id = id;
  s.document.markup.masks[id] = tape;
  core::write_markup_doc(s.document.markup, *s.document.markup_doc);
}

core::MaskStateData tape_state(app::AppState& s, const std::string& id) {
  auto txn = s.document.markup_doc->read();
  return core::read_mask_state(txn, id);
}

}  // namespace

TEST(Menus, FileAndEditEntriesPerState) {
  app::AppState s = local_state();
  EXPECT_EQ(labels(chrome::file_menu_entries(s)),
            (std::vector<std::string>{"Open File...", "Import forScore Collection...", "Export Library\u2026",
                                      "Import Library\u2026", "Add Pages...", "Insert Blank Page...", "-", "Save",
                                      "Save As...", "Export to PDF", "-", "Quit"}));
  EXPECT_EQ(entry(chrome::file_menu_entries(s), "Save As...").shortcut, "Ctrl+Shift+S");
  EXPECT_EQ(entry(chrome::file_menu_entries(s), "Import forScore Collection...").shortcut, "Ctrl+Shift+I");
  // The page rows wait for an open score and leave while editing is blocked.
  EXPECT_FALSE(entry(chrome::file_menu_entries(s), "Add Pages...").enabled);
  EXPECT_FALSE(entry(chrome::file_menu_entries(s), "Insert Blank Page...").enabled);
  // One byte is enough: the rows ask whether the score has bytes, not whether they form a readable
  // PDF.
  s.document.pdf_bytes = std::vector<std::uint8_t>{'%'};
  EXPECT_TRUE(entry(chrome::file_menu_entries(s), "Add Pages...").enabled);
  // The two passes block editing in different ways, first by a read-only room with the timeline
  // closed, then by an open timeline in a writable room. Either one alone has to remove the page
  // rows. Counted from the 12 entries above, two leave and Export Score joins, which makes 11.
  for (const bool read_only : {true, false}) {
    s.document.room_read_only = read_only;
    app::record_of<timeline::TimelineState>(s).open = !read_only;
    // Open, the three library rows, Save, Save As, Export to PDF, Export
    // Score (a score is open), Quit and two separators.
    EXPECT_EQ(labels(chrome::file_menu_entries(s)).size(), 11u);
  }
  s.document.room_read_only = app::record_of<timeline::TimelineState>(s).open = false;
  s.document.pdf_bytes.reset();
  // A read-only room and a past state each leave just the search row, even with something
  // selected. In the other cases Undo is enabled whatever the selection, while Delete Selection
  // needs one.
  const struct {
    bool read_only, past_state, selection;
    std::uint8_t tool;
    std::vector<std::string> labels;
    bool undo_enabled, delete_enabled;
  } cases[] = {
      {false, false, false, 0, {"Undo", "Redo", "Delete Selection", "Search PDF..."}, true, false},
      {false, false, true, 0, {"Undo", "Redo", "Delete Selection", "Search PDF..."}, true, true},
      // The bar fixer's own history.
      {false, false, false, 22, {"Undo", "Redo", "Delete Selection", "Search PDF..."}, true, false},
      {true, false, true, 0, {"Search PDF..."}, false, false},
      {false, true, true, 0, {"Search PDF..."}, false, false},
  };
  for (const auto& c : cases) {
    s.document.room_read_only = c.read_only;
    // Position 0 is a past state too: what counts is that a position is set, not that it is above
    // zero.
    app::record_of<timeline::TimelineState>(s).position = c.past_state ? std::optional<std::uint64_t>(0) : std::nullopt;
    app::record_of<records::ToolState>(s).selection = c.selection ? std::optional<core::MarkupKind>(core::MarkupKind{})
                                                                  : std::nullopt;
    app::record_of<records::ToolState>(s).active_tool = c.tool;
    const auto edit = chrome::edit_menu_entries(s);
    ASSERT_EQ(labels(edit), c.labels);
    // Searching the score is open to everyone, at every moment.
    const MenuEntry& search = entry(edit, "Search PDF...");
    EXPECT_TRUE(search.enabled);
    EXPECT_FALSE(search.closes);
    EXPECT_EQ(search.shortcut, "Ctrl+F");
    // The action gets a different state from the one its list was built from, and has to work on
    // the state it is given. This also leaves s without an open search window for the cases that
    // follow.
    app::AppState searched = local_state();
    run(searched, edit, "Search PDF...");
    EXPECT_TRUE(app::record_of<pdf_search::PdfSearchRecord>(searched).open);
    // The blocked cases hold only the search row; looking up Undo in them would throw.
    if (edit.size() == 1) continue;
    EXPECT_EQ(entry(edit, "Undo").enabled, c.undo_enabled);
    EXPECT_EQ(entry(edit, "Delete Selection").enabled, c.delete_enabled);
    EXPECT_FALSE(entry(edit, "Undo").closes) << "several steps in a row";
    EXPECT_TRUE(entry(edit, "Delete Selection").closes);
    EXPECT_EQ(entry(edit, "Delete Selection").shortcut, "Del");
  }
  // The bar lacks "Tools" while editing is blocked.
  s.document.room_read_only = false;
  // The last case left a past position behind, which would block editing by itself and hide the
  // effect of the read-only flag.
  app::record_of<timeline::TimelineState>(s).position.reset();
  EXPECT_EQ(chrome::menu_titles(s).size(), 7u);
  s.document.room_read_only = true;
  EXPECT_EQ(chrome::menu_titles(s).size(), 6u);
}

TEST(Menus, ViewEntriesZoomAndToolbars) {
  app::AppState s = local_state();
  Context context;
  auto view = chrome::view_menu_entries(s, context);
  EXPECT_EQ(entry(view, "Zoom In").shortcut, "Ctrl++");
  EXPECT_FALSE(chrome::find_menu_entry(view, "Peek All")) << "no tape";
  // The menu shares the bounds of the buttons: 4.5 times 1.2 is 5.4, held at 5, and 0.3 times 0.8
  // is 0.24, held at 0.25. Reset goes to 1 from any zoom. One list serves all the rows, since an
  // action reads the zoom when it runs.
  const struct {
    const char* label;
    float from, to;
  } zooms[] = {{"Zoom In", 4.5f, 5.0f}, {"Zoom Out", 0.3f, 0.25f}, {"Reset Zoom", 3.3f, 1.0f}, {"Zoom In", 1, 1.2f}};
  for (const auto& z : zooms) {
    s.document.zoom = z.from;
    run(s, view, z.label);
    EXPECT_FLOAT_EQ(s.document.zoom, z.to) << z.label;
    EXPECT_TRUE(s.document.zoom_changed_at);
  }
  // The instrument toolbars: one at a time.
  app::record_of<records::ToolbarState>(s).piano_toolbar_shown = true;
  run(s, chrome::view_menu_entries(s, context), "Guitar Tools");
  EXPECT_TRUE(app::record_of<records::ToolbarState>(s).guitar_toolbar_shown);
  EXPECT_FALSE(app::record_of<records::ToolbarState>(s).piano_toolbar_shown);
  EXPECT_TRUE(s.history.config.show_guitar_toolbar);
  // The list is built again because ticks are worked out when it is made; the earlier one knows
  // nothing of the change.
  view = chrome::view_menu_entries(s, context);
  EXPECT_TRUE(entry(view, "Guitar Tools").tick);
  EXPECT_FALSE(entry(view, "Guitar Tools").closes);
  // A second click hides the guitar toolbar and does not bring back the piano toolbar it had
  // replaced.
  run(s, view, "Guitar Tools");
  EXPECT_FALSE(app::record_of<records::ToolbarState>(s).guitar_toolbar_shown ||
               app::record_of<records::ToolbarState>(s).piano_toolbar_shown);
  // Reset Toolbar Positions forgets every rail place.
  s.history.config.rail_positions["violin"] = {40, 50};
  // The place was stored after this list was made, and is still forgotten: the action looks at the
  // settings when it runs.
  run(s, view, "Reset Toolbar Positions");
  EXPECT_TRUE(s.history.config.rail_positions.empty());
  EXPECT_FALSE(entry(view, "Highlight Bar Being Played (Experimental)").enabled);
  EXPECT_EQ(entry(view, "Crop & Rotate Margins…").shortcut, "Ctrl+Shift+M");
}

TEST(Menus, TheCropEntryOnlyForWhoMayCrop) {
  // The number at the end of a room document is the user's role: 1 is the host, 2 a guest who
  // edits, 0 a guest who only views. Cropping is for local scores and the host, so the right to
  // edit is not enough.
  const struct {
    const char* who;
    app::DocumentSource source;
    bool enabled;
  } cases[] = {
      {"no score", app::NoDocument{}, false},
      {"a local score", app::LocalDocument{}, true},
      {"the room's host", app::RoomDocument{"ROOM", std::nullopt, 1}, true},
      {"a guest who edits", app::RoomDocument{"ROOM", std::nullopt, 2}, false},
      {"a guest who only views", app::RoomDocument{"ROOM", std::nullopt, 0}, false},
  };
  for (const auto& c : cases) {
    app::AppState s = local_state();
    s.document.source = c.source;
    Context context;
    const auto view = chrome::view_menu_entries(s, context);
    const MenuEntry& crop = entry(view, "Crop & Rotate Margins…");
    EXPECT_EQ(crop.enabled, c.enabled) << c.who;
    // The reason is present on the enabled row as well; it is a fixed text of the entry and says
    // nothing about its state.
    EXPECT_EQ(crop.disabled_hover, "Only the room host can crop and rotate document margins.");
    if (!c.enabled) continue;
    crop.action(s, context);
    // Interaction 0 is what an opened dialog holds. A refused opening leaves it at 2, as the test
    // of the crop dialog below shows.
    EXPECT_EQ(app::record_of<chrome::MenuRecord>(s).crop_dialog.interaction, 0u) << c.who;
  }
}

TEST(Menus, ViewEntriesOfTheNotationToolbarToolSettingsAndTips) {
  app::AppState s = local_state();
  Context context;
  // Hiding the notation toolbar gives back the tool a symbol armed from it
  // had taken, and closes its picker; both switches are stored.
  app::record_of<records::ToolbarState>(s).show_notation_toolbar =
      app::record_of<records::ToolbarState>(s).notation_picker_open = true;
  app::record_of<records::ToolState>(s).active_tool = 1;
  chrome::arm_notation(s, core::NotationSymbol{0});
  // Arming a symbol must really have replaced tool 1, otherwise finding tool 1 again after the
  // toolbar is hidden would prove nothing.
  ASSERT_NE(app::record_of<records::ToolState>(s).active_tool, 1);
  auto view = chrome::view_menu_entries(s, context);
  EXPECT_TRUE(entry(view, "Notation Toolbar").tick);
  EXPECT_FALSE(entry(view, "Notation Toolbar").closes);
  run(s, view, "Notation Toolbar");
  EXPECT_FALSE(app::record_of<records::ToolbarState>(s).show_notation_toolbar ||
               app::record_of<records::ToolbarState>(s).notation_picker_open);
  EXPECT_FALSE(s.history.config.show_notation_toolbar);
  EXPECT_EQ(app::record_of<records::ToolState>(s).active_tool, 1);
  // Shown again from a newly built list; the switch and the stored setting have to move together
  // in both directions.
  run(s, chrome::view_menu_entries(s, context), "Notation Toolbar");
  EXPECT_TRUE(app::record_of<records::ToolbarState>(s).show_notation_toolbar && s.history.config.show_notation_toolbar);

  app::record_of<records::ToolbarState>(s).show_tool_settings = true;
  // The toolbar record drives the current session and the config is what gets stored, so a click
  // has to change both.
  run(s, chrome::view_menu_entries(s, context), "Tool Settings");
  EXPECT_FALSE(app::record_of<records::ToolbarState>(s).show_tool_settings || s.history.config.show_tool_settings);
  EXPECT_FALSE(entry(chrome::view_menu_entries(s, context), "Tool Settings").tick);

  // Tips showing: the row hides them for the toolbar; clicked again it asks
  // for them once more.
  app::record_of<records::ToolbarState>(s).show_tip_bar = true;
  // The row's tick follows whether tips are due, and the clicks below move both together. The
  // first check makes sure that they are due at the start, so the first click is one that hides
  // them.
  ASSERT_TRUE(chrome::toolbar_tips_due(s));
  view = chrome::view_menu_entries(s, context);
  EXPECT_TRUE(entry(view, "Tip Bar").tick);
  run(s, view, "Tip Bar");
  EXPECT_FALSE(chrome::toolbar_tips_due(s));
  EXPECT_FALSE(entry(chrome::view_menu_entries(s, context), "Tip Bar").tick);
  run(s, chrome::view_menu_entries(s, context), "Tip Bar");
  EXPECT_TRUE(chrome::toolbar_tips_due(s));
  // With the tip bar off, the row turns it on.
  app::record_of<records::ToolbarState>(s).show_tip_bar = s.history.config.show_tip_bar = false;
  run(s, chrome::view_menu_entries(s, context), "Tip Bar");
  EXPECT_TRUE(app::record_of<records::ToolbarState>(s).show_tip_bar && s.history.config.show_tip_bar);
  EXPECT_TRUE(chrome::toolbar_tips_due(s));
}

TEST(Menus, PageLayoutEntriesFollowThePresentationRole) {
  using Role = chrome::PresentationRole;
  using core::PageViewMode;
  const std::string kFollowing = "Following the presenter's page layout.";
  // Ticks show the layout in effect, which need not be the stored mode. A follower gets the
  // presenter's layout with all rows disabled, and a presenter gets the one named by the first
  // flag after the layout: with a stored Single, that flag set ticks Two Pages. The cover row is
  // enabled only where two pages are in effect and the user may choose. Book ticks nothing and
  // leaves the first two rows open to choice.
  const struct {
    PageViewMode mode;
    Role role;
    std::array<bool, 3> ticks, enabled;
    std::string cover_hover;
  } cases[] = {
      {PageViewMode::Single,
       {},
       {true, false, false},
       {true, true, false},
       "Pairs pages after a lone first page, as in a printed book."},
      {PageViewMode::Book, {}, {false, false, false}, {true, true, false}, ""},
      {PageViewMode::TwoPage, {}, {false, true, false}, {true, true, true}, ""},
      {PageViewMode::Single,
       {Role::Kind::Following, chrome::PresenterLayout{true, true, false}, false, false, false, std::nullopt},
       {false, true, true},
       {false, false, false},
       kFollowing},
      {PageViewMode::Single,
       {Role::Kind::Presenting, std::nullopt, false, true, false, std::nullopt},
       {true, false, false},
       {true, false, false},
       ""},
      {PageViewMode::Single,
       {Role::Kind::Presenting, std::nullopt, true, true, false, std::nullopt},
       {false, true, false},
       {true, true, true},
       ""},
  };
  for (const auto& c : cases) {
    app::AppState s = local_state();
    app::record_of<records::ToolbarState>(s).page_view_mode = c.mode;
    const auto entries = chrome::page_layout_entries(s, c.role);
    ASSERT_EQ(labels(entries), (std::vector<std::string>{"Single Page", "Two Pages", "Cover Page Alone"}));
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(entries[i].tick, c.ticks[i]) << i;
      EXPECT_EQ(entries[i].enabled, c.enabled[i]) << i;
    }
    // An empty text in the table means that the hover is not checked in that case, not that it has
    // to be empty.
    if (!c.cover_hover.empty()) {
      EXPECT_EQ(entries[2].disabled_hover, c.cover_hover);
    }
  }
  // A click changes the layout and saves it; the cover toggle stays open.
  app::AppState s = local_state();
  // A default role stands for a user who neither follows nor presents, so the click works on the
  // user's own layout.
  auto entries = chrome::page_layout_entries(s, {});
  EXPECT_FALSE(entries[0].action) << "the current layout does nothing";
  run(s, entries, "Two Pages");
  EXPECT_EQ(app::record_of<records::ToolbarState>(s).page_view_mode, PageViewMode::TwoPage);
  EXPECT_EQ(s.history.config.page_view_mode, PageViewMode::TwoPage);
  // Built anew because the cover row was still disabled in the list made under Single Page.
  entries = chrome::page_layout_entries(s, {});
  EXPECT_FALSE(entries[2].closes);
  run(s, entries, "Cover Page Alone");
  EXPECT_TRUE(chrome::page_layout_entries(s, {})[2].tick);
}

TEST(Menus, SubmenusOfTheViewMenu) {
  app::AppState s = local_state();
  // Each of these submenus is a list of its own with the same kind of entries, so the helpers for
  // the main menus work on them unchanged.
  run(s, chrome::score_view_menu_entries(s), "Clean Score");
  EXPECT_EQ(app::record_of<records::PaintState>(s).view_scope, core::ScoreViewScope::Clean);
  EXPECT_TRUE(entry(chrome::score_view_menu_entries(s), "Clean Score").tick);
  run(s, chrome::recency_filter_menu_entries(s), "Last 7 Days");
  EXPECT_EQ(app::record_of<records::PaintState>(s).view_recency, core::RecencyFilter::SevenDays);
  // The colour of the bass row depends on the theme handed to the function, not on a theme read
  // from the state.
  const struct {
    core::AppTheme theme;
    Color bass;
  } colours[] = {{core::AppTheme::DarkRosewood, hex_color(0x4D96FF)}, {core::AppTheme::Nocturn, hex_color(0x195FC3)}};
  for (const auto& c : colours)
    EXPECT_EQ(entry(chrome::voice_layers_menu_entries(s, c.theme), "Bass Only").color, c.bass);
  // Two choices in a row show that they exclude each other: the later one replaces the first, and
  // Show All is not selected beside it.
  run(s, chrome::voice_layers_menu_entries(s, core::AppTheme::SonataGold), "Melody Only");
  run(s, chrome::voice_layers_menu_entries(s, core::AppTheme::SonataGold), "Bass Only");
  const auto voices = chrome::voice_layers_menu_entries(s, core::AppTheme::SonataGold);
  EXPECT_TRUE(entry(voices, "Bass Only").selected);
  EXPECT_FALSE(entry(voices, "Melody Only").selected);
  EXPECT_FALSE(entry(voices, "Show All").selected);
}

TEST(Menus, ToolsMenuRows) {
  app::AppState s = local_state();
  // With the experimental audition switched off, its row has to be missing from the list
  // altogether, not just disabled.
  s.history.config.enable_experimental_audition = false;
  const auto rows = labels(chrome::tool_menu_entries(s));
  for (const char* absent : {"Passage Audition", "Hairpin & Arrow", "Chords", "Staff", "Bow", "Fingering"})
    EXPECT_EQ(std::count(rows.begin(), rows.end(), absent), 0) << absent;
  EXPECT_EQ(rows.front(), "Pencil");
  EXPECT_EQ(rows.back(), "Fretboard");
  app::record_of<records::ToolState>(s).active_tool = 2;
  EXPECT_TRUE(entry(chrome::tool_menu_entries(s), "Highlighter").selected);
  // Choosing the tool already in hand puts it down: the active tool goes from 2 back to 0.
  run(s, chrome::tool_menu_entries(s), "Highlighter");
  EXPECT_EQ(app::record_of<records::ToolState>(s).active_tool, 0);
}

TEST(Menus, PictureBytesBecomeAPdfByTheirExtension) {
  std::ifstream in(kSource / "render/tests/data/pictures/grey.jpg", std::ios::binary);
  const std::vector<std::uint8_t> jpeg{std::istreambuf_iterator<char>(in), {}};
  // A file that cannot be opened gives an empty vector here, not an error, so a wrong path is
  // caught before the cases run.
  ASSERT_FALSE(jpeg.empty());
  // The same JPEG bytes go in under each name, so the extension alone decides, in either letter
  // case. The ending "tif" is handed on as it is, while "tiff", tried below, goes through the
  // conversion.
  const struct {
    const char* name;
    bool converted;
  } cases[] = {{"a.JPG", true}, {"b.jpg", true}, {"c.pdf", false}, {"noextension", false}, {"d.tif", false}};
  for (const auto& c : cases) {
    auto out = chrome::picture_bytes_to_pdf(c.name, jpeg);
    ASSERT_TRUE(out) << c.name;
    // The length is checked first, as the comparison reads the first five bytes.
    const bool pdf = out->size() > 4 && std::string(out->begin(), out->begin() + 5) == "%PDF-";
    EXPECT_EQ(pdf, c.converted) << c.name;
    if (!c.converted) {
      EXPECT_EQ(*out, jpeg) << c.name;
    }
  }
  // Bytes that are no picture under a picture's name: the conversion has to fail with a text fit
  // for the user instead of handing the bytes on.
  const std::vector<std::uint8_t> junk = {1, 2, 3};
  auto bad = chrome::picture_bytes_to_pdf("e.Tiff", junk);
  ASSERT_FALSE(bad);
  EXPECT_TRUE(bad.error().starts_with("That image could not be read")) << bad.error();
}

TEST(Menus, PeekAndMaskEveryTape) {
  app::AppState s = local_state();
  for (const char* id : {"t1", "t2", "t3"}) add_tape(s, id);
  // The result tells whether any tape changed. New tapes start covered, so there is nothing to do
  // and the call returns false.
  EXPECT_FALSE(chrome::mask_all_tapes(s)) << "nothing to cover";
  // The flag chooses between two ways of revealing: false sets a flash of 30000, true sets 0. Each
  // reveal raises the sequence number by one, from 0 to 1 here and to 2 below, while masking
  // leaves it alone.
  EXPECT_TRUE(chrome::peek_all_tapes(s, false));
  for (const char* id : {"t1", "t2", "t3"}) {
    const auto st = tape_state(s, id);
    EXPECT_EQ(st.state, core::MaskState::Revealed);
    EXPECT_EQ(st.flash_seq, 1u);
    EXPECT_EQ(st.flash_ms, 30000u);
  }
  EXPECT_FALSE(chrome::peek_all_tapes(s, false)) << "already revealed";
  // Tapes already revealed with a time are still changed by this call, which replaces 30000 by 0;
  // only the repeat of the same timed peek does nothing.
  EXPECT_TRUE(chrome::peek_all_tapes(s, true));
  EXPECT_EQ(tape_state(s, "t1").flash_ms, 0u);
  EXPECT_EQ(tape_state(s, "t1").flash_seq, 2u);
  EXPECT_TRUE(chrome::mask_all_tapes(s));
  EXPECT_EQ(tape_state(s, "t1").state, core::MaskState::Covered);
  EXPECT_EQ(tape_state(s, "t1").flash_seq, 2u);
  // A room guest changes nothing; the entries show disabled.
  s.document.source = app::RoomDocument{"ROOM", std::nullopt, 2};
  // All tapes are covered at this point, so there would be something to reveal. The false comes
  // from the guest's role, not from a lack of work.
  EXPECT_FALSE(chrome::peek_all_tapes(s, false));
  EXPECT_EQ(tape_state(s, "t2").state, core::MaskState::Covered);
  Context context;
  EXPECT_FALSE(entry(chrome::view_menu_entries(s, context), "Peek All").enabled);
  s.document.source = app::LocalDocument{};
  EXPECT_TRUE(entry(chrome::view_menu_entries(s, context), "Mask All").enabled);
}

TEST(Menus, AGuestsUndoKeepsTheCrop) {
  // The same steps run for an editing guest, role 2, and for the host, role 1; only the role can
  // make the difference in the result.
  for (std::uint8_t role : {std::uint8_t{2}, std::uint8_t{1}}) {
    app::AppState s = local_state();
    s.document.source = app::RoomDocument{"ROOM", std::nullopt, role};
    auto& d = s.document;
    auto map = d.markup_doc->get_or_create_map(core::markup_maps::document_crop);
    {
      // This transaction ends with its block, so the crop is in the document before the undo
      // begins.
      auto txn = d.markup_doc->write();
      (void)map.insert(txn, core::kCropKey,
                       crdt::Value::bytes(core::to_record_bytes(core::DocumentCrop{0.1f, 0.1f, 0.9f, 0.9f, 90})));
    }
    // True for both roles: the guest's call is not refused, it just leaves the crop in place.
    ASSERT_TRUE(app::markup_undo_redo(s.document, true));
    // The rotation tells the two outcomes apart: 90 belongs to the crop stored above, and 0 is
    // what is read when no crop is stored.
    const core::DocumentCrop now = core::current_document_crop(*d.markup_doc);
    EXPECT_EQ(now.rotation_degrees, role == 2 ? 90 : 0) << "a guest keeps the crop, the host's undo restores it";
  }
}

TEST(Menus, TheCropDialogOpensOnTheCurrentPage) {
  // Without a stored crop the dialog proposes the ink box widened by ten points. On a page of 600
  // by 800 that is 0.0167 across and 0.0125 down, so a left edge of 0.1 becomes about 0.083 and a
  // top of 0.05 becomes 0.0375. A stored crop takes precedence over the ink. Current page 7 of a
  // two-page score is held at the last page, index 1.
  const struct {
    std::optional<core::DocumentCrop> stored;
    std::uint64_t current_page;
    std::uint8_t role;  // 0: a local document
    core::NormRect crop;
    std::int16_t rotation;
    std::uint64_t page;
    bool opened;
  } cases[] = {
      // The ink with ten points round it on pages of 600 by 800.
      {std::nullopt,
       0,
       0,
       {0.1f - 10 / 600.0f, 0.05f - 10 / 800.0f, 0.9f + 10 / 600.0f, 0.95f + 10 / 800.0f},
       0,
       0,
       true},
      {core::DocumentCrop{0, 0, 1, 1, 90}, 0, 0, {0, 0, 1, 1}, 90, 0, true},
      {std::nullopt,
       7,
       1,
       {0.1f - 10 / 600.0f, 0.05f - 10 / 800.0f, 0.9f + 10 / 600.0f, 0.95f + 10 / 800.0f},
       0,
       1,
       true},
      {std::nullopt, 0, 2, {0, 0, 1, 1}, 0, 0, false},
  };
  for (const auto& c : cases) {
    app::AppState s = local_state();
    if (c.role) s.document.source = app::RoomDocument{"ROOM", std::nullopt, c.role};
    s.document.current_page = c.current_page;
    // Just one box for two pages; the case that opens on page index 1 expects the same proposal
    // from it.
    s.document.page_boxes = {core::NormRect{0.1f, 0.05f, 0.9f, 0.95f}};
    if (c.stored) {
      // Both the map and the transaction are local to this block, so the stored crop is written
      // before the dialog opens and looks for it.
      auto map = s.document.markup_doc->get_or_create_map(core::markup_maps::document_crop);
      auto txn = s.document.markup_doc->write();
      (void)map.insert(txn, core::kCropKey, crdt::Value::bytes(core::to_record_bytes(*c.stored)));
    }
    crop::open_dialog(s);
    const auto& dialog = app::record_of<chrome::MenuRecord>(s).crop_dialog;
    EXPECT_EQ(dialog.interaction, c.opened ? 0u : 2u);
    // A refused opening gives its reason in the status text, the same sentence as the menu row's
    // hover. The page and the crop have no meaning then and are not compared.
    if (!c.opened) {
      EXPECT_EQ(s.document.status_text, "Only the room host can crop and rotate document margins.");
      continue;
    }
    EXPECT_EQ(dialog.page, c.page);
    EXPECT_EQ(dialog.rotation, c.rotation);
    // The expected edges are computed in float, so they are compared with a small tolerance.
    EXPECT_NEAR(dialog.crop.left, c.crop.left, 1e-6);
    EXPECT_NEAR(dialog.crop.top, c.crop.top, 1e-6);
    EXPECT_NEAR(dialog.crop.right, c.crop.right, 1e-6);
    EXPECT_NEAR(dialog.crop.bottom, c.crop.bottom, 1e-6);
  }
}

namespace {

// Runs the whole program without a window, 1024 by 768, with settings and files in a folder of its
// own. The process id in the folder's name keeps test processes running side by side apart. The
// members depend on their order: dir is copied from folder, so folder must come first.
struct BarRig {
  test_support::RigFolder folder{fs::temp_directory_path() / ("tolvarine-menus-" + std::to_string(::getpid()))};
  fs::path dir = folder.path;
  HeadlessRunner runner{base::Rect{0, 0, 1024, 768}};
  // Not owned: the runner holds the program, and this pointer is good only while the runner lives.
  program::Shell* shell = nullptr;
  // Shared between the test and the menus, so that a test can queue the answers that the program's
  // file dialogs will give.
  std::shared_ptr<platform::QueuedFileDialogs> dialogs = std::make_shared<platform::QueuedFileDialogs>();
  BarRig() {
    // Files left by an earlier run under the same process id would otherwise be loaded as
    // settings.
    fs::remove_all(dir);
    fs::create_directories(dir);
    core::LoadedSettings settings = core::load_history_config(dir / "history.json");
    runner.create([&](CreationContext&) {
      auto s = std::make_unique<program::Shell>(
          app::construct_app_state(tolvarine::client::test::picker_answered(std::move(settings))));
      // The address is taken before ownership moves to the runner; after the move s is null.
      shell = s.get();
      return std::unique_ptr<App>(std::move(s));
    });
    // Possible only after create(), since state() goes through the shell pointer that the callback
    // sets.
    app::record_of<chrome::MenuRecord>(state()).file_dialogs = dialogs;
  }
  app::AppState& state() { return shell->state(); }
  void frame(std::vector<RawEvent> events = {}) { runner.frame(std::move(events)); }
  std::optional<Rect> find(const std::string& name) { return chrome::find_rect(runner.context(), name); }
  // One whole click through real pointer events. The first frame brings the rectangles up to date
  // with changes the test made to the state; then moving, pressing and releasing each get a frame
  // of their own, as they would from a real pointer. The last frame draws the result, so the
  // caller can look for rows at once.
  void click(const std::string& name) {
    frame();
    const auto r = find(name);
    ASSERT_TRUE(r) << name;
    const Point p{(r->left + r->right) / 2, (r->top + r->bottom) / 2};
    frame({PointerMoved{p}});
    frame({PointerButtonEvent{p, PointerButton::Primary, true, {}}});
    frame({PointerButtonEvent{p, PointerButton::Primary, false, {}}});
    frame();
  }
};

}  // namespace

TEST(MenuBar, OpensAScoreFromTheFileMenu) {
  BarRig rig;
  const fs::path pdf = rig.dir / "Etude.pdf";
  // The program opens a copy in the rig's folder, so the shared test data stays untouched.
  fs::copy_file(kSource / "render/tests/data/pages.pdf", pdf);
  rig.frame();
  ASSERT_TRUE(rig.find("top_menu_row"));
  EXPECT_FLOAT_EQ(rig.find("top_menu_row")->height(), chrome::kTopRowHeight);
  // A cancelled dialog opens nothing; the menu still closes.
  rig.click("menu:File");
  // No answer is queued at this point, which the dialogs treat as cancelled.
  rig.click("menu:Open File...");
  EXPECT_TRUE(std::holds_alternative<app::NoDocument>(rig.state().document.source));
  rig.frame();
  EXPECT_FALSE(rig.find("menu:Open File...")) << "closed";
  rig.dialogs->open_answers.push_back(pdf);
  rig.click("menu:File");
  const auto row = rig.find("menu:Open File...");
  ASSERT_TRUE(row);
  EXPECT_GE(row->width(), 220) << "every popup is at least 220 wide";
  EXPECT_FLOAT_EQ(rig.find("menu:Quit")->width(), row->width()) << "the rows share one width";
  rig.click("menu:Open File...");
  EXPECT_TRUE(std::holds_alternative<app::LocalDocument>(rig.state().document.source));
  EXPECT_EQ(rig.state().document.path, pdf);
  // The queued answer was used up, so the path came from the dialog and the dialog was asked once.
  EXPECT_TRUE(rig.dialogs->open_answers.empty());
}

TEST(MenuBar, DisabledRowsTakeNoClickAndTogglesKeepTheMenuOpen) {
  BarRig rig;
  // Source and page size are set by hand without loading a PDF; that is enough for the menus to
  // treat a score as open.
  rig.state().document.source = app::LocalDocument{};
  rig.state().document.page_sizes = {{600, 800}};
  rig.click("menu:Edit");
  rig.click("menu:Delete Selection");
  EXPECT_TRUE(rig.find("menu:Delete Selection")) << "a disabled row leaves the menu open";
  // A point in the window's lower right, far from the menu at the top. Move, press and release are
  // sent by hand because click() needs a named control to aim at.
  rig.frame({PointerMoved{{900, 700}}});
  rig.frame({PointerButtonEvent{{900, 700}, PointerButton::Primary, true, {}}});
  rig.frame({PointerButtonEvent{{900, 700}, PointerButton::Primary, false, {}}});
  rig.frame();
  EXPECT_FALSE(rig.find("menu:Delete Selection")) << "a press elsewhere closes it";
  // "Search PDF..." opens the window and leaves the menu open.
  rig.click("menu:Edit");
  rig.click("menu:Search PDF...");
  EXPECT_TRUE(app::record_of<pdf_search::PdfSearchRecord>(rig.state()).open);
  EXPECT_TRUE(rig.find("pdf_search"));
  EXPECT_TRUE(rig.find("menu:Search PDF..."));
  // The search row keeps its menu open, so the Edit menu is closed by a press elsewhere before
  // View is clicked.
  rig.frame({PointerMoved{{900, 700}}});
  rig.frame({PointerButtonEvent{{900, 700}, PointerButton::Primary, true, {}}});
  rig.frame({PointerButtonEvent{{900, 700}, PointerButton::Primary, false, {}}});
  rig.click("menu:View");
  rig.click("menu:Music Tools");
  EXPECT_TRUE(app::record_of<records::ToolbarState>(rig.state()).music_toolbar_shown);
  EXPECT_TRUE(rig.find("menu:Music Tools")) << "a toggle keeps the menu open";
  // A submenu row is as tall as the others and the rows after it follow.
  const auto layers = rig.find("menu:Voice Layers");
  const auto comments = rig.find("menu:Comments Panel");
  const auto full = rig.find("menu:Fullscreen");
  ASSERT_TRUE(layers && comments && full);
  // The submenu row is drawn differently from a plain row, so its height is checked against one
  // and then against the fixed 28.
  EXPECT_FLOAT_EQ(layers->height(), rig.find("menu:Music Tools")->height());
  EXPECT_FLOAT_EQ(layers->height(), 28);
  EXPECT_FLOAT_EQ(comments->top, layers->bottom + 2 + 7 + 2) << "spacing, the separator, spacing";
  EXPECT_FLOAT_EQ(full->top, comments->bottom + 2);
  // Unlike the toggle before it, a zoom row closes the menu, which the missing row shows after the
  // click.
  rig.click("menu:Zoom In");
  EXPECT_FLOAT_EQ(rig.state().document.zoom, 1.2f);
  EXPECT_FALSE(rig.find("menu:Zoom In"));
  // Full screen leaves the whole row out.
  rig.state().shell.fullscreen = true;
  rig.frame();
  EXPECT_FALSE(rig.find("top_menu_row"));
}

TEST(MenuBar, EscapeClosesAnOpenMenu) {
  for (const char* title : {"menu:File", "menu:View"}) {
    SCOPED_TRACE(title);
    BarRig rig;
    rig.click(title);
    // Each menu is known by one row: Quit belongs to File and Fullscreen to View. One of them must
    // be there first, or its absence after Escape would mean nothing.
    ASSERT_TRUE(rig.find("menu:Fullscreen") || rig.find("menu:Quit"));
    rig.frame({KeyEvent{Key::Escape, true, false, {}}});
    rig.frame({KeyEvent{Key::Escape, false, false, {}}});
    rig.frame();
    EXPECT_FALSE(rig.find("menu:Quit"));
    EXPECT_FALSE(rig.find("menu:Fullscreen"));
  }
}

TEST(Menus, PrintedFingeringsCoverCategoriesAndSaveEachChange) {
  const fs::path dir = fs::temp_directory_path() / ("tolvarine-fingerings-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  app::AppState s = local_state();
  // Each toggle saves the settings at once, so the state needs a path of its own before the first
  // action runs.
  s.history.path = dir / "history.json";
  // A reference into the state's settings: the test sets the filter through it and also sees what
  // the actions write.
  auto& filter = s.history.config.guitar_fingering_filter;
  // Rebuilt on every call, so that ticks and enabled flags match the filter of the moment.
  auto rows = [&] { return chrome::printed_fingerings_menu_entries(s); };
  // Reads the file again instead of the state, which proves that the change reached the disk.
  auto saved = [&] { return core::load_history_config(s.history.path).config.guitar_fingering_filter; };
  // The View menu's row and its label.
  const struct {
    std::uint8_t filter;
    const char* label;
  } labels_of[] = {{0, "Printed Fingerings"},
                   {1, "Printed Fingerings: Covered"},
                   {7, "Printed Fingerings: Covered"},
                   {8, "Printed Fingerings"}};
  // The label looks at the three lowest bits only: 1 and 7 have some of them set and count as
  // covered, while 8 has none and reads like 0.
  for (const auto& c : labels_of) {
    filter = c.filter;
    EXPECT_EQ(chrome::printed_fingerings_label(c.filter), c.label);
    Context context;
    const auto view = labels(chrome::view_menu_entries(s, context));
    EXPECT_EQ(std::count(view.begin(), view.end(), c.label), 1) << c.label;
  }
  // Without a reading: the faded notice, then the toggles, all enabled and
  // none ticked for a value beyond the three bits.
  filter = 8;
  EXPECT_EQ(labels(rows()), (std::vector<std::string>{"No vector fingerings detected on this score", "-",
                                                      "Hide Left Hand (1–4, 0)", "Hide Right Hand (p, i, m, a, c)",
                                                      "Hide String Numbers (①–⑥)", "-", "Hide All", "Show All"}));
  EXPECT_FALSE(rows()[0].enabled);
  EXPECT_FALSE(entry(rows(), "Hide Left Hand (1–4, 0)").tick);
  // Nothing is hidden with 8, so there is nothing for Show All to bring back.
  EXPECT_FALSE(entry(rows(), "Show All").enabled);
  // One by one to all three; "Hide All" is then off and "Show All" clears.
  run(s, rows(), "Hide Left Hand (1–4, 0)");
  // Starting from 8, the toggle gives 1 and not 9: the bit beyond the three is dropped as soon as
  // a row is used.
  EXPECT_EQ(filter, 1);
  EXPECT_EQ(saved(), 1) << "saved at once";
  run(s, rows(), "Hide Right Hand (p, i, m, a, c)");
  run(s, rows(), "Hide String Numbers (①–⑥)");
  // The left hand is 1 and the other two rows add the remaining 6, which makes 7, all three
  // hidden.
  EXPECT_EQ(filter, 7);
  EXPECT_FALSE(entry(rows(), "Hide All").enabled);
  EXPECT_TRUE(entry(rows(), "Hide String Numbers (①–⑥)").tick);
  EXPECT_FALSE(entry(rows(), "Hide Left Hand (1–4, 0)").closes);
  run(s, rows(), "Show All");
  EXPECT_EQ(filter, 0);
  EXPECT_EQ(saved(), 0);
  run(s, rows(), "Hide All");
  EXPECT_EQ(saved(), 7);
  // Fingerings found on a page: no notice.
  auto reading = std::make_shared<score_reader::Carried>();
  // The fingering is on the second page and the first has none, so the search has to go beyond the
  // first page.
  reading->pages.resize(2);
  reading->pages[1].fingerings.fingerings.push_back({});
  s.document.reading = reading;
  EXPECT_TRUE(chrome::has_vector_fingerings(s));
  EXPECT_EQ(rows().front().label, "Hide Left Hand (1–4, 0)");
  fs::remove_all(dir);
}

TEST(MenuBar, TitlesTurnStrongWhileHoveredAndSubmenuLabelsKeepTheirs) {
  BarRig rig;
  rig.state().document.source = app::LocalDocument{};
  rig.state().document.page_sizes = {{600, 800}};
  // The rig never chooses a theme, so the expected colours rest on this one being the default of
  // its settings.
  const core::AppTheme theme = core::AppTheme::SonataGold;
  // Gives the colour of the last shape painted with exactly this text, or nothing when it was not
  // painted. The last shape lies on top, so its colour is the one seen.
  auto text_color = [&](std::string_view text) {
    std::optional<Color> found;
    for (const auto& s : rig.runner.context().shapes())
      if (const auto* t = std::get_if<TextShape>(&s.shape.kind); t && t->text == text) found = t->color;
    return found;
  };
  const Color body = ui::palette(ui::PaletteRow::BodyText, theme);
  const Color strong = ui::palette(ui::PaletteRow::StrongText, theme);
  // The pointer is parked away from the row first, so that both titles are seen without a hover.
  rig.frame({PointerMoved{{900, 700}}});
  EXPECT_EQ(text_color("File"), body);
  EXPECT_EQ(text_color("View"), body);
  const auto view = rig.find("menu:View");
  ASSERT_TRUE(view);
  rig.frame({PointerMoved{{(view->left + view->right) / 2, (view->top + view->bottom) / 2}}});
  rig.frame();
  EXPECT_EQ(text_color("View"), strong);
  EXPECT_EQ(text_color("File"), body);
  // Open, with the pointer on a row: the title keeps the tint and body text.
  rig.click("menu:View");
  const auto title = rig.find("menu:View");
  ASSERT_TRUE(title);
  // The rectangle found under the title's name must not grow to take in the popup once the menu is
  // open, or clicks aimed at its middle would miss the title.
  EXPECT_EQ(*title, *view) << "the title's own rectangle, also while open";
  const auto row = rig.find("menu:Voice Layers");
  ASSERT_TRUE(row);
  rig.frame({PointerMoved{{(row->left + row->right) / 2, (row->top + row->bottom) / 2}}});
  rig.frame();
  EXPECT_EQ(text_color("View"), body);
  EXPECT_EQ(text_color("Voice Layers"), body) << "a submenu's label stays in the body text";
}

// The middle of the top row names the joined room, else the score's file
// without its extension.
TEST(MenuBar, TheDocumentTitleNamesTheRoomOrTheScore) {
  BarRig rig;
  auto& d = rig.state().document;
  d.page_sizes = {{600, 800}};
  d.path = "/scores/Etude Op. 10.pdf";
  // Draws a frame before it looks, so each change to the document below shows without a separate
  // call. The text has to match as a whole.
  auto painted = [&](std::string_view text) {
    rig.frame();
    for (const auto& s : rig.runner.context().shapes())
      if (const auto* t = std::get_if<TextShape>(&s.shape.kind); t && t->text == text) return true;
    return false;
  };
  d.source = app::LocalDocument{};
  // Only the last extension goes; the dot after "Op" does not cut the name short.
  EXPECT_TRUE(painted("Etude Op. 10"));
  EXPECT_FALSE(painted("Etude Op. 10.pdf"));
  d.source = app::RoomDocument{"ROOM", std::nullopt, 1};
  EXPECT_TRUE(painted("Etude Op. 10")) << "a room without a name";
  // The path is still set, so this shows that a room's name goes before the file's.
  d.source = app::RoomDocument{"ROOM", "Quartet night", 1};
  EXPECT_TRUE(painted("Quartet night"));
}

// Collaboration: each row enabled only where it applies; a presenter key
// that differs in letter case is not the user presenting.
TEST(Menus, CollaborationRowsFollowTheRoomAndThePresenter) {
  app::AppState s = local_state();
  s.history.config.username = "ana";
  // One digit for each row, 1 for enabled, with separators left out. The first digit is Share
  // Room, the third Request to Present and the fifth Stop Presenting.
  const auto enabled = [&] {
    std::string out;
    for (const auto& e : rooms::collaboration_menu_entries(s))
      if (e.kind == MenuEntry::Kind::Row) out += e.enabled ? '1' : '0';
    return out;
  };
  const auto titles = chrome::menu_titles(s);
  ASSERT_GE(titles.size(), 2u);
  // The menu is looked up from the right end, as the number of titles before it depends on the
  // state.
  EXPECT_EQ(titles[titles.size() - 2].title, "Collaboration");
  EXPECT_EQ(enabled(), "10000") << "a local score: only Share Room";
  s.document.source = app::NoDocument{};
  EXPECT_EQ(enabled(), "00000");
  s.document.source = app::RoomDocument{"ROOM42", std::nullopt, 2};
  // Besides the document's source, the live link is set to the same room and to the joined phase,
  // as it would be for a user inside the room.
  app::record_of<room_link::RoomsState>(s).live.link = {core::RoomPhase::Joined, "ROOM42", false, false};
  EXPECT_EQ(enabled(), "00100") << "a guest may ask to present";
  // Writes the presenter's name into the room's shared metadata, from which the rows learn who
  // presents. The commit makes it visible to the next list.
  const auto present = [&](const std::string& who) {
    auto map = s.document.markup_doc->get_or_create_map(core::markup_maps::room_metadata);
    auto txn = s.document.markup_doc->write();
    (void)map.insert(txn, "active_presenter_id", crdt::Value::text(who));
    txn.commit();
  };
  present("ana");
  EXPECT_EQ(enabled(), "00001");
  // Names are compared exactly: "ANA" is another presenter, so "ana" gets Request to Present back
  // and loses Stop Presenting.
  present("ANA");
  EXPECT_EQ(enabled(), "00100");
  // The source still carries the guest's role 2; the host's rows follow this flag instead. A host
  // has no need to ask, so the third digit falls to 0 while the first, second and fourth turn on.
  s.document.room_host = true;
  EXPECT_EQ(enabled(), "11010");
  present("ana");
  EXPECT_EQ(enabled(), "11001");
  const auto entries = rooms::collaboration_menu_entries(s);
  // Request to Present is disabled for the host at this point but still in the list with its
  // shortcut, so the lookup finds it.
  EXPECT_EQ(chrome::find_menu_entry(entries, "Request to Present")->shortcut, "Ctrl+Shift+R");
  EXPECT_EQ(chrome::find_menu_entry(entries, "Stop Presenting")->shortcut, "Ctrl+Shift+D");
}

}  // namespace tolvarine::client::chrome
