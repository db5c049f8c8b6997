// The home screen's gestures: the dashboard's "Open File…" and "New Blank"
// clicked in headless frames and carried out in the same frame, each
// gesture of the panel performed once through the one slot (a later one
// replacing an earlier), the recent rooms and documents (a recent score
// removed from its tile), the first-run picker brought back from the Help
// menu, the invitations answered and the rooms' screens reset, and the
// library's transfers in the File menu.
#include "tolvarine/client/library/app_actions.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "../rooms/dashboard_rig.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/chrome/menus/record.hpp"
#include "tolvarine/client/library/home_screen.hpp"
#include "tolvarine/client/library/instrument_welcome.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/page_additions/record.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/dashboard_rooms.hpp"
#include "tolvarine/core/library/helpers.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/platform/desktop/file_dialogs.hpp"
#include "tolvarine/render/blank_pages/blank_pdf.hpp"

namespace tolvarine::client::library {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;
namespace aa = core::library::app_action;
namespace fs = std::filesystem;

core::HistoryItem item(std::string id, core::HistoryItemType type, std::optional<std::string> name = std::nullopt) {
  core::HistoryItem i;
  i.id = std::move(id);
  i.item_type = type;
  i.name = std::move(name);
  return i;
}

// The two buttons of the greeting card, with their hover texts.
TEST(AppActions, TheDashboardOpensAFileOrANewBlankScore) {
  rooms::DashRig rig;
  auto& s = rig.state();
  auto dialogs = std::make_shared<platform::QueuedFileDialogs>();
  app::record_of<chrome::MenuRecord>(s).file_dialogs = dialogs;
  const auto blank = render::write_blank_pdf({2, 612, 792, {255, 255, 255}});
  ASSERT_TRUE(blank);
  const fs::path pdf = rig.dir / "Sonata.pdf";
  {
    std::ofstream out(pdf, std::ios::binary);
    out.write(reinterpret_cast<const char*>(blank->data()), static_cast<std::streamsize>(blank->size()));
  }
  rig.settle();
  const auto open_at = rig.text_at("Open File\u2026");
  const auto blank_at = rig.text_at("New Blank");
  ASSERT_TRUE(open_at && blank_at);

  rig.frame({toolkit::PointerMoved{frame::nudge(*open_at)}});
  for (int i = 0; i < 90 && !rig.text_at("Open a PDF from this computer"); ++i) rig.frame();
  EXPECT_TRUE(rig.text_at("Open a PDF from this computer"));
  rig.frame({toolkit::PointerMoved{frame::nudge(*blank_at)}});
  for (int i = 0; i < 90 && !rig.text_at("New blank score"); ++i) rig.frame();
  EXPECT_TRUE(rig.text_at("New blank score"));

  // A cancelled chooser opens nothing.
  rig.click(frame::nudge(*open_at));
  rig.frame();
  EXPECT_TRUE(std::holds_alternative<app::NoDocument>(s.document.source));
  EXPECT_FALSE(app::record_of<library::LibraryState>(s).pending_app_action) << "the slot is emptied in the frame";
  dialogs->open_answers.push_back(pdf);
  rig.click(frame::nudge(*open_at));
  rig.frame();
  EXPECT_EQ(s.document.path, pdf);

  // The blank page dialog for a new score, in the last blank page colour.
  app::close_document(s);
  rig.settle();
  const struct {
    std::array<std::uint8_t, 3> last;
    const char* text;
    bool custom;
  } colours[] = {{{250, 246, 238}, "#faf6ee", false}, {{251, 246, 238}, "#fbf6ee", true}};
  for (const auto& c : colours) {
    app::record_of<page_additions::PageAdditionsRecord>(s).blank_score_dialog.reset();
    s.history.config.last_blank_page_color = c.last;
    rig.click(frame::nudge(*rig.text_at("New Blank")));
    rig.frame();
    ASSERT_TRUE(app::record_of<page_additions::PageAdditionsRecord>(s).blank_score_dialog) << c.text;
    const auto& dialog = *app::record_of<page_additions::PageAdditionsRecord>(s).blank_score_dialog;
    EXPECT_EQ(dialog.place, page_additions::BlankPagesPlace::NewScore);
    EXPECT_EQ(dialog.color_text, c.text);
    EXPECT_EQ(dialog.custom_color, c.custom) << c.text;
    EXPECT_EQ(dialog.color, c.last);
  }
  rig.frame();
  EXPECT_TRUE(rig.text_at("Create Blank Page")) << "the dialog is up over the home screen";
}

TEST(AppActions, OneSlotAndTheRecentItems) {
  rooms::DashRig rig;
  auto& s = rig.state();
  auto& items = s.history.config.items;
  items = {item("SAME", core::HistoryItemType::RemoteRoom, "  "), item("SAME", core::HistoryItemType::LocalPdf),
           item("/a.pdf", core::HistoryItemType::LocalPdf)};
  items[0].zoom_factor = 1.5f;

  // A later gesture of the frame replaces an earlier one.
  library::store_app_action(s, aa::RemoveRecentDocument{"/a.pdf"});
  library::store_app_action(s, aa::RemoveRecentDocument{"SAME"});
  library::perform_pending_app_action(s, rig.runner.context());
  EXPECT_FALSE(app::record_of<library::LibraryState>(s).pending_app_action);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].item_type, core::HistoryItemType::RemoteRoom) << "the room of the same id stays";
  EXPECT_EQ(items[1].id, "/a.pdf");
  EXPECT_EQ(core::load_history_config(s.history.path).config.items.size(), 2u) << "saved";

  // Archived under a blank name: the notice names the code.
  library::perform_app_action(s, rig.runner.context(), aa::ArchiveRecentRoom{"SAME"});
  EXPECT_TRUE(items[0].archived);
  const auto* notice = rooms::archived_room_notice(rig.runner.context());
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->name, "SAME");
  // A room this computer does not list still shows its notice.
  library::perform_app_action(s, rig.runner.context(), aa::ArchiveRecentRoom{"ELSEWHERE"});
  ASSERT_TRUE(rooms::archived_room_notice(rig.runner.context()));
  EXPECT_EQ(rooms::archived_room_notice(rig.runner.context())->code, "ELSEWHERE");
  library::perform_app_action(s, rig.runner.context(), aa::UnarchiveRecentRoom{"SAME"});
  EXPECT_FALSE(items[0].archived);
  EXPECT_FALSE(rooms::archived_room_notice(rig.runner.context())) << "the notice goes with the undo";

  library::perform_app_action(s, rig.runner.context(), aa::AskDeleteRoom{"SAME"});
  ASSERT_TRUE(app::record_of<room_link::RoomsState>(s).screens.deletion);
  EXPECT_EQ(app::record_of<room_link::RoomsState>(s).screens.deletion->room_name, "SAME");

  // Joining opens at the room's zoom; a code with no recent room keeps the
  // zoom and still asks for the room (here after the sign-in).
  s.document.zoom = 0.8f;
  library::perform_app_action(s, rig.runner.context(), aa::JoinRecentRoom{"UNKNOWN"});
  EXPECT_EQ(s.document.zoom, 0.8f);
  EXPECT_TRUE(app::record_of<room_link::RoomsState>(s).pending_room_request);
  EXPECT_TRUE(account::ui_state(s).sign_in_open);
  library::perform_app_action(s, rig.runner.context(), aa::JoinRecentRoom{"SAME"});
  EXPECT_EQ(s.document.zoom, 1.5f);

  library::perform_app_action(s, rig.runner.context(), aa::ShowRoomInfo{"SAME"});
  ASSERT_TRUE(app::record_of<room_link::RoomsState>(s).screens.inspector);
  EXPECT_EQ(app::record_of<room_link::RoomsState>(s).screens.inspector->room.room_code, "SAME");
}

// The first-run picker comes back; closed without a choice it keeps the
// instruments the user had.
TEST(AppActions, TheWelcomeComesBack) {
  rooms::DashRig rig;
  auto& s = rig.state();
  s.history.config.instrument_onboarding_seen = true;
  s.history.config.instrument_profile = {core::InstrumentKind::Guitar};
  rig.frame();
  EXPECT_FALSE(library::instrument_welcome_open(s));
  // The Help menu's row brings it back.
  std::vector<chrome::MenuEntry> help;
  for (const auto& rows : registry::registry().rows_of(registry::Menu::Help)) rows(s, rig.runner.context(), help);
  const chrome::MenuEntry* row = chrome::find_menu_entry(help, library::kShowWelcomeLabel);
  ASSERT_TRUE(row);
  row->action(s, rig.runner.context());
  EXPECT_TRUE(library::instrument_welcome_open(s));
  rig.frame();
  rig.frame();
  ASSERT_TRUE(rig.text_at("What do you play?"));
  ASSERT_TRUE(rig.text_at("Skip for now"));
  rig.click(frame::nudge(*rig.text_at("Skip for now")));
  rig.frame();
  EXPECT_FALSE(library::instrument_welcome_open(s));
  EXPECT_EQ(s.history.config.instrument_profile, (core::InstrumentProfile{core::InstrumentKind::Guitar}));
}

// A recent score's tile, right-clicked, offers to take the score off the
// recent ones: its recent document leaves the settings file (a room of the
// same id stays) and its tile the dashboard.
TEST(AppActions, ARecentScoreIsRemovedFromItsTile) {
  rooms::DashRig rig;
  auto& s = rig.state();
  auto& library = *app::record_of<library::LibraryState>(s).controller;
  const fs::path pdf = rig.dir / "Etude.pdf";
  core::library::ScoreRecord score = core::library::new_score_record("score_etude", pdf, "h");
  score.title = "Etude in E";
  score.last_opened = 1000;
  library.manifest.scores.push_back(score);
  core::library::mark_library_changed(library);
  s.history.config.items = {item(pdf.string(), core::HistoryItemType::RemoteRoom),
                            item(pdf.string(), core::HistoryItemType::LocalPdf)};
  ASSERT_TRUE(rig.frames_until([&] { return rig.text_at("Etude in E").has_value(); }));
  rig.click(frame::nudge(*rig.text_at("Etude in E")), toolkit::PointerButton::Secondary);
  ASSERT_TRUE(rig.frames_until([&] { return rig.text_at(library::kRemoveFromRecentLabel).has_value(); }));
  rig.click(frame::nudge(*rig.text_at(library::kRemoveFromRecentLabel)));
  ASSERT_TRUE(rig.frames_until([&] { return !rig.text_at("Etude in E"); }));
  ASSERT_EQ(s.history.config.items.size(), 1u);
  EXPECT_EQ(s.history.config.items[0].item_type, core::HistoryItemType::RemoteRoom);
  EXPECT_EQ(core::load_history_config(s.history.path).config.items.size(), 1u) << "saved";
  EXPECT_EQ(library.manifest.scores[0].last_opened, 0u);
  EXPECT_FALSE(app::record_of<library::LibraryState>(s).pending_app_action);
}

// An invitation answered on the dashboard reaches the invitations' stage
// (1 accepts, 0 declines, then the invitation's id), the banner of that one
// gone; leaving the account resets what the rooms' screens showed of it.
TEST(AppActions, TheInvitationsViewAndTheRoomsViewReset) {
  rooms::DashRig rig;
  auto& s = rig.state();
  auto& r = app::record_of<room_link::RoomsState>(s);
  core::InvitationRecord shown;
  shown.id = 7;
  r.invitation_banner = shown;
  const struct {
    std::uint64_t first, second;
    bool accept, banner_left;
  } answers[] = {{0, 9, false, true}, {1, 7, true, false}};
  for (const auto& a : answers) {
    library::perform_app_action(s, rig.runner.context(), aa::SetInvitationsView{a.first, a.second});
    ASSERT_TRUE(r.pending_invitation_action);
    EXPECT_EQ(*r.pending_invitation_action, (room_link::InvitationAnswer{a.accept, a.second}));
    EXPECT_EQ(r.invitation_banner.has_value(), a.banner_left) << a.second;
  }

  r.screens.search = room_link::RoomSearchState{};
  r.screens.search_text = "old";
  r.screens.inspector = room_link::RoomInspectorState{};
  r.screens.deletion = room_link::PendingRoomDeletion{"ROOM", "Room"};
  r.invitation_banner = shown;
  r.invitations_asked_at = 1.0;
  rooms::note_archived_room(rig.runner.context(), {"ROOM", "Room", 0});
  library::store_app_action(s, aa::ResetRoomsView{});
  library::perform_pending_app_action(s, rig.runner.context());
  EXPECT_FALSE(r.screens.search);
  EXPECT_EQ(r.screens.search_text, "");
  EXPECT_FALSE(r.screens.inspector);
  EXPECT_FALSE(r.screens.deletion);
  EXPECT_FALSE(r.invitation_banner);
  EXPECT_FALSE(r.pending_invitation_action);
  EXPECT_FALSE(r.invitations_asked_at) << "asked for again";
  EXPECT_FALSE(rooms::archived_room_notice(rig.runner.context()));
}

// A gesture no part of the program takes is told in the status line and
// the log, and changes nothing.
TEST(AppActions, AGestureNothingTakesIsToldAndChangesNothing) {
  rooms::DashRig rig;
  auto& s = rig.state();
  const AppActionHandlersSetAside without_features;
  const struct {
    core::library::AppAction action;
    const char* status;
    const char* logged;
  } cases[] = {
      {aa::JoinRecentRoom{"ROOM"}, "This could not be done: nothing here can join a recent room.", "action 4 "},
      {aa::ResetRoomsView{}, "This could not be done: nothing here can reset the rooms' view.", "action 14 "},
      {aa::Roster{core::RosterAction{}}, "This could not be done: nothing here can carry out the roster's gesture.",
       "action 15 "},
  };
  for (const auto& c : cases) {
    s.document.status_text.reset();
    testing::internal::CaptureStderr();
    library::perform_app_action(s, rig.runner.context(), c.action);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.document.status_text, c.status);
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
  }
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).pending_room_request) << "no room asked for";
  // The home screen shows the last one.
  EXPECT_TRUE(
      rig.frames_until([&] { return rig.text_at(std::string(cases[std::size(cases) - 1].status)).has_value(); }));
}

// The File menu's library rows run the library's own transfers.
TEST(AppActions, TheFileMenuReachesTheLibrarysTransfers) {
  rooms::DashRig rig;
  auto& s = rig.state();
  ASSERT_TRUE(app::record_of<library::LibraryState>(s).controller);
  const auto entries = chrome::file_menu_entries(s);
  const auto run = [&](const std::string& label) {
    for (const auto& e : entries)
      if (e.label == label) return e.action(s, rig.runner.context());
    ADD_FAILURE() << label;
  };
  run("Export Library\u2026");
  EXPECT_EQ(s.document.status_text, "Your library is empty: there is nothing to export yet.");
  auto dialogs = std::make_shared<platform::QueuedFileDialogs>();
  app::record_of<chrome::MenuRecord>(s).file_dialogs = dialogs;
  dialogs->open_answers.push_back(rig.dir / "other.tvlib");
  run("Import Library\u2026");
  ASSERT_TRUE(app::record_of<library::LibraryState>(s).import_dialog);
  EXPECT_EQ(app::record_of<library::LibraryState>(s).import_dialog->archive_path, rig.dir / "other.tvlib");
}

// The whole File menu as the bar shows it: the rows the library and the
// account add stand above Quit, which ends the menu, and no separator ends
// it or follows another.
TEST(AppActions, TheFileMenuEndsWithQuit) {
  rooms::DashRig rig;
  auto& s = rig.state();
  ASSERT_TRUE(app::record_of<library::LibraryState>(s).controller);
  for (const bool score : {false, true}) {
    SCOPED_TRACE(score ? "over a score" : "on the home screen");
    if (score) s.document.source = app::LocalDocument{};
    std::vector<std::string> rows;
    for (const auto& e : chrome::menu_entries(registry::Menu::File, s, rig.runner.context()))
      rows.push_back(e.kind == chrome::MenuEntry::Kind::Separator ? "-" : e.label);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows.back(), "Quit");
    EXPECT_EQ(rows[rows.size() - 2], "-");
    EXPECT_EQ(rows.front(), "Open File...");
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_FALSE(rows[i] == "-" && rows[i - 1] == "-") << i;
    for (const char* row : {"Score Library", "Sign in..."}) {
      const auto at = std::find(rows.begin(), rows.end(), row);
      ASSERT_NE(at, rows.end()) << row;
      EXPECT_GT(at, std::find(rows.begin(), rows.end(), "Export to PDF")) << row;
    }
    EXPECT_EQ(std::find(rows.begin(), rows.end(), "Close Score") != rows.end(), score);
  }
}

}  // namespace
}  // namespace tolvarine::client::library
