// The dashboard's rooms: the recent rooms of this computer as cards, newest
// first and the archived ones left out, each with its label, its archive
// and delete buttons and the "Resume" badge of a room joined today; and the
// prompt that starts a room.
#include "tolvarine/client/rooms/dashboard_rooms.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "../frame/frame_rig.hpp"
#include "../ui/widget_rig.hpp"
#include "dashboard_rig.hpp"
#include "tolvarine/base/files.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/menus/record.hpp"
#include "tolvarine/client/library/library.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/room_link/room_form.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/rooms_view.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/frames.hpp"
#include "tolvarine/core/library/worker/controller.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/platform/desktop/file_dialogs.hpp"
#include "tolvarine/render/blank_pages/blank_pdf.hpp"

namespace tolvarine::client::rooms {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;

core::HistoryItem room_item(std::string code, std::uint64_t joined_s, bool hosted = false, bool archived = false) {
  core::HistoryItem item;
  item.id = std::move(code);
  item.item_type = core::HistoryItemType::RemoteRoom;
  item.last_accessed = joined_s;
  item.hosted = hosted;
  item.archived = archived;
  return item;
}

TEST(DashboardRooms, TheListTheLabelsAndTheNames) {
  const std::uint64_t now = 1'750'000'000;
  core::HistoryConfig config;
  config.items = {room_item("OLD1", now - 9 * 86400), room_item("GONE", now, false, true),
                  room_item("NEW1", now - 60, true)};
  config.items[0].owner_name = " Lena ";
  config.items[2].name = "Etude";
  std::vector<std::string> codes;
  for (const auto* item : rooms::dashboard_rooms(config)) codes.push_back(item->id);
  EXPECT_EQ(codes, (std::vector<std::string>{"NEW1", "OLD1"})) << "newest first, the archived one left out";
  const auto at = static_cast<std::int64_t>(now);
  EXPECT_EQ(rooms::dashboard_room_label(config.items[2], at), "Your room \u00b7 Today");
  EXPECT_EQ(rooms::dashboard_room_label(config.items[0], at).rfind("Owned by Lena \u00b7 ", 0), 0u);
  config.items[0].owner_name.reset();
  config.items[0].last_accessed = 0;
  EXPECT_EQ(rooms::dashboard_room_label(config.items[0], at), "Shared with you") << "never joined: no day";
  EXPECT_EQ(rooms::room_display_name(config, "NEW1"), "Etude");
  config.items[2].name = "  ";
  EXPECT_EQ(rooms::room_display_name(config, "NEW1"), "NEW1");
  EXPECT_EQ(rooms::room_display_name(config, "NONE"), "NONE");
  for (int i = 0; i < 12; ++i) config.items.push_back(room_item("R" + std::to_string(i), now - 100 - i));
  EXPECT_EQ(rooms::dashboard_rooms(config).size(), rooms::kDashboardRoomsShown);
}

// The dashboard's footer: a click on the cross archives, on the bin
// deletes, anywhere else walks in; the label turns green while live.
TEST(DashboardRooms, TheFooterRoutesItsClicks) {
  core::RoomCard room;
  room.room_code = "DUO7";
  room.hosted = true;
  rooms::ManageFooter footer{"Your room \u00b7 Today", false};
  rooms::RoomCardClicks clicks;
  ui::WidgetRig rig([&](toolkit::Context& c) {
    const auto now = rooms::room_card(c, room, 220, footer.live, nullptr, &footer);
    clicks.clicked |= now.clicked;
    clicks.archive_clicked |= now.archive_clicked;
    clicks.delete_clicked |= now.delete_clicked;
    clicks.info_clicked |= now.info_clicked;
  });
  rig.frame();
  std::optional<toolkit::TextShape> label;
  for (const auto& t : rig.shapes<toolkit::TextShape>())
    if (t.text == footer.label) label = t;
  ASSERT_TRUE(label);
  EXPECT_EQ(label->color, ui::palette(rig.context(), ui::PaletteRow::Accent)) << "a hosted room";
  const auto texts = rig.shapes<toolkit::TextShape>();
  EXPECT_TRUE(std::none_of(texts.begin(), texts.end(), [](const toolkit::TextShape& t) { return t.text == "Info"; }));
  // The footer spans the card's width inside its 16-point margins.
  const float row = label->pos.y + 3, left = label->pos.x, inner = 220 - 2 * 16;
  struct Case {
    const char* what;
    float x;
    bool archive, remove, enter;
  };
  const Case cases[] = {
      {"the cross", left + inner - 39, true, false, false},
      {"the bin", left + inner - 11, false, true, false},
      {"the label", left + 4, false, false, true},
  };
  for (const Case& c : cases) {
    clicks = {};
    rig.click({c.x, row + 2});
    EXPECT_EQ(clicks.archive_clicked, c.archive) << c.what;
    EXPECT_EQ(clicks.delete_clicked, c.remove) << c.what;
    EXPECT_EQ(clicks.clicked, c.enter) << c.what;
    EXPECT_FALSE(clicks.info_clicked);
  }
  // Hovered, the bin turns red on its faint red ground.
  rig.move({left + inner - 11, row + 2});
  rig.frame();
  const auto red = ui::palette(rig.context(), ui::PaletteRow::Red);
  bool ground = false;
  for (const auto& r : rig.shapes<toolkit::RectShape>()) ground |= r.fill == ui::with_alpha(red, 36);
  EXPECT_TRUE(ground);
  footer.live = true;
  rig.frame();
  for (const auto& t : rig.shapes<toolkit::TextShape>()) {
    if (t.text == footer.label) {
      EXPECT_EQ(t.color, ui::palette(rig.context(), ui::PaletteRow::Green));
    }
  }
}

TEST(DashboardRooms, TheCardArchivesARoomAndTheCreatePromptOpensAndCloses) {
  rooms::DashRig rig;
  const std::uint64_t now = core::unix_seconds_now();
  auto& items = rig.state().history.config.items;
  items = {room_item("ETUDE1", now - 30, true), room_item("DUO7", now - 5 * 86400)};
  items[0].name = "Etude";
  items[1].owner_name = "Lena";
  rig.settle();
  EXPECT_TRUE(rig.text_at("Recent rooms"));
  EXPECT_TRUE(rig.text_at("Your room \u00b7 Today"));
  const auto all = rig.texts();
  EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const std::string& t) { return t.starts_with("Owned by Lena"); }))
      << "its label, cut to the card's width";
  EXPECT_EQ(std::count(all.begin(), all.end(), "Resume"), 1) << "only the room joined today";

  // The bin asks first; "Never mind" keeps the room.
  app::record_of<room_link::RoomsState>(rig.state()).screens.deletion = room_link::PendingRoomDeletion{"ETUDE1",
                                                                                                       "Etude"};
  rig.frame();
  rig.frame();
  EXPECT_TRUE(rig.text_at("Delete \"Etude\"?"));
  ASSERT_TRUE(rig.text_at("Never mind"));
  rig.click(frame::nudge(*rig.text_at("Never mind")));
  rig.frame();
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(rig.state()).screens.deletion);
  EXPECT_EQ(items.size(), 2u);

  ASSERT_TRUE(rooms::set_recent_room_archived(rig.state(), "ETUDE1", true));
  EXPECT_TRUE(items[0].archived);
  EXPECT_FALSE(rooms::set_recent_room_archived(rig.state(), "NONE", true)) << "not listed";
  const auto saved = core::load_history_config(rig.state().history.path);
  ASSERT_EQ(saved.config.items.size(), 2u);
  EXPECT_TRUE(saved.config.items.at(0).archived) << "kept in the settings file";
  rig.settle();
  EXPECT_FALSE(rig.text_at("Your room \u00b7 Today"));

  ASSERT_TRUE(rig.text_at("Create a room"));
  rig.click(frame::nudge(*rig.text_at("Create a room")));
  rig.frame();
  rig.frame();
  EXPECT_TRUE(rooms::create_room_prompt_open(rig.runner.context()));
  EXPECT_TRUE(rig.text_at("Open a PDF File"));
  EXPECT_TRUE(rig.text_at("Your library is empty \u2014 open a PDF to start."));
  rig.frame({frame::press(toolkit::Key::Escape)});
  rig.frame();
  EXPECT_FALSE(rooms::create_room_prompt_open(rig.runner.context()));
  EXPECT_FALSE(rig.text_at("Open a PDF File"));
  // With an empty library the library's choice takes no click.
  rooms::open_create_room_prompt(rig.runner.context());
  rig.frame();
  rig.frame();
  ASSERT_TRUE(rig.text_at("Pick from Local Library"));
  rig.click(frame::nudge(*rig.text_at("Pick from Local Library")));
  rig.frame();
  EXPECT_TRUE(rooms::create_room_prompt_open(rig.runner.context()));
  EXPECT_FALSE(app::record_of<library::LibraryState>(rig.state()).screen_open);
  ASSERT_TRUE(rig.text_at("Not now"));
  rig.click(frame::nudge(*rig.text_at("Not now")));
  rig.frame();
  EXPECT_FALSE(rooms::create_room_prompt_open(rig.runner.context()));
}

// The prompt's two ways to a room's score: a PDF file chosen on this
// computer is opened and made into a room (a cancelled chooser starts
// nothing); the library shows all its scores, and the one opened there is
// made into a room. The built-in samples and missing files do not count as
// scores a room can start from.
TEST(DashboardRooms, ANewRoomStartsFromAFileOrFromAScorePickedInTheLibrary) {
  rooms::DashRig rig;
  auto& s = rig.state();
  auto dialogs = std::make_shared<platform::QueuedFileDialogs>();
  app::record_of<chrome::MenuRecord>(s).file_dialogs = dialogs;
  const auto blank = render::write_blank_pdf({1, 612, 792, {255, 255, 255}});
  ASSERT_TRUE(blank);
  const std::filesystem::path pdf = rig.dir / "Duet.pdf";
  ASSERT_TRUE(base::save_file(pdf, {reinterpret_cast<const char*>(blank->data()), blank->size()}));
  const auto choose = [&](const char* way) {
    rooms::open_create_room_prompt(rig.runner.context());
    rig.frame();
    rig.frame();
    ASSERT_TRUE(rig.text_at(way));
    rig.click(frame::nudge(*rig.text_at(way)));
  };
  const auto room_waits_for_sign_in = [&] {
    return app::record_of<room_link::RoomsState>(s).pending_room_request &&
           std::holds_alternative<room_link::CreateRoomRequest>(
               *app::record_of<room_link::RoomsState>(s).pending_room_request);
  };

  // The chooser cancelled: no score, no room.
  choose("Open a PDF File");
  EXPECT_FALSE(rooms::create_room_prompt_open(rig.runner.context()));
  EXPECT_EQ(rooms::create_room_source(rig.runner.context()), rooms::CreateRoomSource::None);
  EXPECT_TRUE(std::holds_alternative<app::NoDocument>(s.document.source));
  // A file chosen: it opens and the room is made (signed out, once the
  // user signs in).
  dialogs->open_answers.push_back(pdf);
  choose("Open a PDF File");
  EXPECT_EQ(rooms::create_room_source(rig.runner.context()), rooms::CreateRoomSource::FromFile);
  ASSERT_TRUE(app::is_local(s.document));
  EXPECT_EQ(s.document.path, pdf);
  for (int i = 0; i < 3 && !room_waits_for_sign_in(); ++i) rig.frame();
  EXPECT_TRUE(room_waits_for_sign_in());
  EXPECT_TRUE(client::account::ui_state(s).sign_in_open);

  // Back home with a sample and a missing score only: the library's way
  // takes no click.
  app::record_of<room_link::RoomsState>(s).pending_room_request.reset();
  client::account::ui_state(s).sign_in_open = false;
  app::close_document(s);
  ASSERT_TRUE(app::record_of<library::LibraryState>(s).controller);
  auto& library = *app::record_of<library::LibraryState>(s).controller;
  // The opened file joined the library: that is done before the test sets
  // the library's scores.
  ASSERT_TRUE(rig.frames_until([&] { return !library.worker || library.worker->pending == 0; }));
  core::library::ScoreRecord sample, missing, duet;
  sample.id = "sample";
  sample.is_sample = true;
  missing.id = "missing";
  missing.missing = true;
  duet.id = "duet";
  duet.title = "Duet";
  duet.file_path = pdf;
  // The card says why, not that the library were empty.
  for (const auto& [scores, why] :
       {std::pair{std::vector{sample}, "Only sample scores here \u2014 open a PDF of your own."},
        std::pair{std::vector{sample, missing}, "Your scores' files are missing \u2014 open a PDF."}}) {
    library.manifest.scores = scores;
    core::library::mark_library_changed(library);
    choose("Pick from Local Library");
    EXPECT_TRUE(rooms::create_room_prompt_open(rig.runner.context()));
    EXPECT_TRUE(rig.text_at(why)) << why;
    EXPECT_FALSE(rig.text_at("Your library is empty \u2014 open a PDF to start."));
    ASSERT_TRUE(rig.text_at("Not now"));
    rig.click(frame::nudge(*rig.text_at("Not now")));
  }

  // With a score of the user's own: the library shows all its scores and
  // is picking; the score opened there becomes the room's.
  library.manifest.scores.push_back(duet);
  core::library::mark_library_changed(library);
  app::record_of<library::LibraryState>(s).screen.choices.mode = client::library::LibraryMode::Tags;
  choose("Pick from Local Library");
  EXPECT_FALSE(rooms::create_room_prompt_open(rig.runner.context()));
  EXPECT_EQ(rooms::create_room_source(rig.runner.context()), rooms::CreateRoomSource::FromLibrary);
  EXPECT_TRUE(app::record_of<library::LibraryState>(s).screen_open);
  EXPECT_EQ(app::record_of<library::LibraryState>(s).screen.scope, client::library::LibraryScope::Library);
  EXPECT_EQ(app::record_of<library::LibraryState>(s).screen.choices.mode, client::library::LibraryMode::AllScores);
  EXPECT_TRUE(client::library::picking_room_score(rig.runner.context()));
  rig.frame();
  EXPECT_TRUE(client::library::picking_room_score(rig.runner.context())) << "still picking while the screen shows";
  client::library::perform(s, rig.runner.context(), core::library::library_action::OpenScore{"duet"});
  ASSERT_TRUE(app::is_local(s.document));
  EXPECT_EQ(s.document.path, pdf);
  EXPECT_FALSE(app::record_of<library::LibraryState>(s).screen_open);
  for (int i = 0; i < 3 && !room_waits_for_sign_in(); ++i) rig.frame();
  EXPECT_TRUE(room_waits_for_sign_in());
  EXPECT_FALSE(client::library::picking_room_score(rig.runner.context()));
  EXPECT_EQ(rooms::create_room_source(rig.runner.context()), rooms::CreateRoomSource::None) << "the picking is over";
}

// The archived notice names a room in a right-to-left script in display
// order after "Archived ", in the notice's own text colour.
TEST(DashboardRooms, TheArchivedNoticeShowsARightToLeftNameInDisplayOrder) {
  rooms::DashRig rig;
  const std::string name = "\u05e9\u05d9\u05e8 \u05e2\u05e8\u05e9";  // "שיר ערש"
  const std::string shown(ui::bidi_display_text(name).view());
  ASSERT_NE(shown, name) << "the display order differs from the stored one";
  rooms::note_archived_room(rig.runner.context(), {"LULL1", name, rig.runner.context().input().time});
  rig.frame();
  rig.frame();
  const std::string text = "Archived " + shown;
  std::optional<toolkit::Color> color;
  for (const auto& s : rig.runner.context().shapes())
    if (const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind); t && t->text == text) color = t->color;
  ASSERT_TRUE(color);
  EXPECT_EQ(*color, ui::notice_text_color(ui::effective_app_theme(rig.runner.context())));
  EXPECT_TRUE(rig.text_at("Undo"));
}

}  // namespace
}  // namespace tolvarine::client::rooms
