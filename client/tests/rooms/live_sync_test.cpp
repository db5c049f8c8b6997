// The program in a room of the local test service, pumped frame by frame,
// beside a room member that is a real Yjs document.
#include "tolvarine/client/rooms/live_sync.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>

#include "../frame/frame_rig.hpp"
#include "../rig_folder.hpp"
#include "../ui/widget_rig.hpp"
#include "room/peers.hpp"
#include "room_program.hpp"
#include "room_teacher.hpp"
#include "service/test_service.hpp"
#include "tolvarine/base/files.hpp"
#include "tolvarine/base/hash.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/activity/feed_card.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/frame/overlay_cards.hpp"
#include "tolvarine/client/lessons/state.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/room_access.hpp"
#include "tolvarine/client/rooms/room_pill.hpp"
#include "tolvarine/core/library/worker/controller.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/records/compact_codec.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/platform/credentials/store.hpp"
#include "tolvarine/platform/instance/launch_arguments.hpp"

namespace tolvarine::client::rooms {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;
using platform::testing::RoomService;
using platform::testing::wait_until;
using platform::testing::YjsMember;

using rooms::score_pdf;
using rooms::Teacher;

class LiveSync : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("CRDT_SERVER_URL", service.url().c_str(), 1);
    rig.state().test_session = true;
    rig.state().history.path = settings_file;
  }
  void TearDown() override { ::unsetenv("CRDT_SERVER_URL"); }

  // Joins and waits for the room's score and marks.
  void join(const std::string& typed) {
    rooms::join_room(rig.state(), rig.runner.context(), typed);
    ASSERT_TRUE(rig.frames_until([&] {
      return rig.state().document.pdf_bytes.has_value() &&
             app::record_of<room_link::RoomsState>(rig.state()).connected();
    })) << rig.state().document.status_text.value_or("");
  }
  bool program_has_text(const std::string& id) {
    return rig.frames_until([&] { return rig.state().document.markup.texts.count(id) > 0; });
  }

  // Removed after the program, which may still write beside its settings.
  tolvarine::client::test_support::TestFolder folder{"live-sync"};
  std::filesystem::path settings_file = folder.settings();
  RoomService service;
  frame::FrameRig rig;
};

TEST_F(LiveSync, JoinsTheRoomAndShowsItsScoreAndMarks) {
  Teacher teacher(service.url(), "ETUDE42");
  ASSERT_TRUE(wait_until([&] { return teacher.connected(); }));
  teacher.draw("teacher-mark");
  join("etude-42");
  const auto* room = std::get_if<app::RoomDocument>(&rig.state().document.source);
  ASSERT_TRUE(room);
  EXPECT_EQ(room->room_code, "ETUDE42");
  EXPECT_EQ(*rig.state().document.pdf_bytes, score_pdf());
  EXPECT_TRUE(program_has_text("teacher-mark"));
  // The page worker gets the room's score.
  EXPECT_TRUE(rig.frames_until([&] { return !rig.state().document.page_sizes.empty(); }));
}

// A room joined before keeps its name, its zoom and its host from the
// recent list, and joining puts it first in that list.
TEST_F(LiveSync, JoiningKeepsTheRoomInTheRecentList) {
  Teacher teacher(service.url(), "RECENT1");
  ASSERT_TRUE(wait_until([&] { return teacher.connected(); }));
  core::HistoryItem known;
  known.id = "RECENT1";
  known.item_type = core::HistoryItemType::RemoteRoom;
  known.name = "Tuesday lesson";
  known.zoom_factor = 1.5f;
  known.hosted = true;
  core::HistoryItem score;
  score.id = "/scores/a.pdf";
  score.last_accessed = core::unix_seconds_now() + 100;
  auto& d = rig.state().document;
  d.zoom = 0.8f;
  rig.state().history.config.items = {score, known};
  rooms::join_room(rig.state(), rig.runner.context(), "recent1");
  const auto& room_doc = std::get<app::RoomDocument>(d.source);
  EXPECT_EQ(room_doc.room_name, "Tuesday lesson");
  EXPECT_EQ(d.zoom, 1.5f);
  EXPECT_TRUE(d.room_host);
  EXPECT_EQ(room_doc.role, 1);
  const auto& items = rig.state().history.config.items;
  const auto room = std::find_if(items.begin(), items.end(),
                                 [](const core::HistoryItem& i) { return i.id == "RECENT1"; });
  ASSERT_NE(room, items.end());
  EXPECT_GE(room->last_accessed, core::unix_seconds_now() - 5);
  EXPECT_EQ(room->zoom_factor, 1.5f);
  EXPECT_EQ(std::count_if(items.begin(), items.end(), [](const core::HistoryItem& i) { return i.id == "RECENT1"; }), 1);
  // The host the list named stays once the room's link is up.
  ASSERT_TRUE(rig.frames_until([&] { return app::record_of<room_link::RoomsState>(rig.state()).connected(); }));
  EXPECT_TRUE(d.room_host);
}

// The room's name written after the program joined reaches it with the
// live update: the window, the recent rooms and the settings file have it.
TEST_F(LiveSync, ANameTheRoomGetsLaterIsShownAndKeptInTheRecentRooms) {
  Teacher teacher(service.url(), "LATER8");
  ASSERT_TRUE(wait_until([&] { return teacher.connected(); }));
  // Not in the recent list: the board keeps its zoom (until the room's
  // score comes and is fitted to the screen), and the user is no host.
  rig.state().document.zoom = 1.25f;
  rooms::join_room(rig.state(), rig.runner.context(), "LATER8");
  EXPECT_EQ(rig.state().document.zoom, 1.25f);
  EXPECT_FALSE(rig.state().document.room_host);
  join("LATER8");
  EXPECT_FALSE(std::get<app::RoomDocument>(rig.state().document.source).room_name);
  rooms::put_metadata(teacher.doc, "room_name", crdt::Value::text("Friday duets"));
  teacher.frame();
  ASSERT_TRUE(rig.frames_until(
      [&] { return std::get<app::RoomDocument>(rig.state().document.source).room_name == "Friday duets"; }));
  const auto& items = rig.state().history.config.items;
  const auto room = std::find_if(items.begin(), items.end(),
                                 [](const core::HistoryItem& i) { return i.id == "LATER8"; });
  ASSERT_NE(room, items.end());
  EXPECT_EQ(room->name, "Friday duets");
  EXPECT_FALSE(room->owner);
  const auto saved = core::load_history_config(settings_file).config.items;
  EXPECT_TRUE(std::any_of(saved.begin(), saved.end(),
                          [](const core::HistoryItem& i) { return i.id == "LATER8" && i.name == "Friday duets"; }));
}

TEST_F(LiveSync, MarksTravelBothWaysWithAYjsMember) {
  Teacher teacher(service.url(), "DUET77");
  ASSERT_TRUE(wait_until([&] { return teacher.connected(); }));
  join("DUET77");
  YjsMember student(service.url(), "DUET77", "student");

  // A stroke written by a stage of the frame reaches the Yjs document, also
  // when the stage did not report its change.
  rig.add_stroke("program-stroke", "me");
  rig.frame();
  EXPECT_TRUE(wait_until([&] { return student.keys("strokes_map").find("program-stroke") != std::string::npos; }));

  // The Yjs member's mark reaches the program's markup.
  student.ask("put texts_map yjs-text " + platform::testing::text_mark_hex("yjs-text", "student"), "ok");
  EXPECT_TRUE(program_has_text("yjs-text"));

  // And its deletion.
  student.ask("del texts_map yjs-text", "ok");
  EXPECT_TRUE(rig.frames_until([&] { return rig.state().document.markup.texts.count("yjs-text") == 0; }));

  // Nothing the room already has is sent again: the update of a frame
  // without changes is not queued.
  const auto sent = app::record_of<room_link::RoomsState>(rig.state()).live.last_sent;
  rig.frame();
  EXPECT_EQ(app::record_of<room_link::RoomsState>(rig.state()).live.last_sent, sent);
}

TEST_F(LiveSync, MarksDrawnWhileTheConnectionIsDownArriveAfterTheReconnection) {
  Teacher teacher(service.url(), "AGAIN5");
  ASSERT_TRUE(wait_until([&] { return teacher.connected(); }));
  join("AGAIN5");
  YjsMember student(service.url(), "AGAIN5", "student");
  const auto first = app::record_of<room_link::RoomsState>(rig.state()).connection.handles->connection_count.load();
  // Every connection of the room is cut; the program's comes back.
  (void)service.command("drop AGAIN5");
  ASSERT_TRUE(rig.frames_until([&] { return !app::record_of<room_link::RoomsState>(rig.state()).connected(); }));
  EXPECT_TRUE(rooms::shows_disconnected_badge(rig.state()));
  // The badge stands whole below the menu bar, not under it.
  const std::string badge_text = "\u26A0 Disconnected \u2014 reconnecting\u2026";
  ASSERT_TRUE(rig.frames_until([&] { return rig.text_at(badge_text).has_value(); }));
  EXPECT_GE(rig.text_at(badge_text)->y, chrome::kTopRowHeight + 4);
  rig.add_stroke("offline-stroke", "me");
  rig.frame();
  ASSERT_TRUE(rig.frames_until([&] {
    return app::record_of<room_link::RoomsState>(rig.state()).connected() &&
           app::record_of<room_link::RoomsState>(rig.state()).connection.handles->connection_count.load() > first;
  }));
  EXPECT_FALSE(rooms::shows_disconnected_badge(rig.state()));
  // The teacher's program reconnects too and receives the stroke.
  EXPECT_TRUE(wait_until([&] {
    teacher.frame();
    rig.frame();
    return teacher.markups.strokes.count("offline-stroke") > 0;
  }));
}

// A member's private note reaches the program with the room's marks, but
// none of its screens: the room's comments kept for the activity feed leave
// it out, and so does the feed, with or without the user's own comments.
// The user's own private note is kept, and a comment for all is shown.
TEST_F(LiveSync, AMembersPrivateNoteReachesNoFeed) {
  Teacher teacher(service.url(), "NOTES9");
  ASSERT_TRUE(wait_until([&] { return teacher.connected(); }));
  auto& s = rig.state();
  s.history.config.username = "tess";
  join("NOTES9");
  auto note = [](const std::string& id, const std::string& author, const std::string& text) {
    core::CommentData c;
    c.id = id;
    c.author = author;
    c.text = text;
    c.timestamp = 1'700'000'000'000;
    return c;
  };
  auto& markup = s.document.markup;
  markup.comments["c-mine"] = note("c-mine", "tess", "My own reminder");
  markup.private_comments.insert("c-mine");
  core::write_markup_doc(markup, *s.document.markup_doc);
  rig.frame();
  YjsMember student(service.url(), "NOTES9", "sam");
  student.ask("put private_comments_map c-secret 01", "ok");
  student.ask("put comments_map c-secret " +
                  platform::testing::hex_of(core::to_record_bytes(note("c-secret", "sam", "Sam's secret worry"))),
              "ok");
  student.ask("put comments_map c-open " +
                  platform::testing::hex_of(core::to_record_bytes(note("c-open", "sam", "Bar 12 is hard"))),
              "ok");
  ASSERT_TRUE(rig.frames_until([&] { return markup.comments.count("c-open") && markup.comments.count("c-secret"); }));
  EXPECT_TRUE(markup.private_comments.contains("c-secret"));

  std::set<std::string> cached;
  for (const auto& c : s.history.config.room_comments_cache["NOTES9"]) cached.insert(c.id);
  EXPECT_EQ(cached, (std::set<std::string>{"c-mine", "c-open"}));
  // The settings file holds no more than that.
  const auto bytes = base::read_regular_file(settings_file, 1 << 24);
  ASSERT_TRUE(bytes);
  const std::string saved(bytes->begin(), bytes->end());
  EXPECT_EQ(saved.find("secret worry"), std::string::npos);
  EXPECT_NE(saved.find("Bar 12 is hard"), std::string::npos);

  // The feed as the dashboard draws it, with and without "Mine".
  ui::WidgetRig feed;
  feed.window_size = {600, 900};
  feed.body = [&](toolkit::Context& c) { activity::activity_feed_card(s, c); };
  for (const bool mine : {true, false}) {
    lessons::lessons_state(s).feed_include_own = mine;
    feed.frame();
    std::string texts;
    for (const auto& t : feed.shapes<toolkit::TextShape>()) texts += t.text + "\n";
    EXPECT_EQ(texts.find("secret worry"), std::string::npos) << texts;
    EXPECT_NE(texts.find("Bar 12 is hard"), std::string::npos) << texts;
    EXPECT_EQ(texts.find("My own reminder") != std::string::npos, mine) << texts;
  }
}

// A room whose state came without its markups, which this service never
// sends on: past the wait the pill says so and stops turning, so no frame is
// asked for, and "Retry" connects again, whose room state brings them.
TEST_F(LiveSync, MarkupsThatNeverComeAreWaitedForAWhileThenAskedForAgain) {
  platform::testing::ProgramMember teacher("teacher");
  teacher.room.link = {core::RoomPhase::Joined, "LATE33", true, false};
  teacher.connection = platform::spawn_sync_thread(
      service.url(), core::msg::InitRoom{"LATE33", score_pdf(), {}, std::string("teacher"), std::nullopt}, [] {});
  ASSERT_TRUE(wait_until([&] { return teacher.connected(); }));
  join("LATE33");
  auto& live = app::record_of<room_link::RoomsState>(rig.state()).live;
  const auto shows = [&](const std::string& text) {
    const auto t = rig.texts();
    return std::find(t.begin(), t.end(), text) != t.end();
  };
  ASSERT_TRUE(rig.frames_until([&] { return shows(frame::kAnnotationsDownloading); }));
  ASSERT_TRUE(rig.frames_until([&] { return !rig.state().document.page_sizes.empty(); }));
  // The pill alone, and the next frame it asks for (none: nothing turns).
  auto& repaint = *rig.runner.context().repaint_signal();
  const auto pill_asks = [&]() -> std::optional<std::chrono::milliseconds> {
    (void)repaint.take();
    rig.runner.frame_of([&](toolkit::Context& c) { rooms::annotation_pill_stage(rig.state(), c); });
    const auto asked = repaint.take();
    if (!asked) return std::nullopt;
    return std::chrono::duration_cast<std::chrono::milliseconds>(*asked - std::chrono::steady_clock::now());
  };
  const auto turning = pill_asks();
  ASSERT_TRUE(turning);
  EXPECT_GT(*turning, std::chrono::milliseconds(30)) << "the spinner turns at its pace, not at every frame";

  rig.runner.frame({}, {}, core::kRoomMarkupsWaitSeconds);
  rig.frame();
  EXPECT_TRUE(shows(frame::kAnnotationsOverdue));
  EXPECT_FALSE(shows(frame::kAnnotationsDownloading));
  EXPECT_FALSE(pill_asks());

  // The host draws: the service's room state has markups now.
  teacher.draw("teacher-mark");
  EXPECT_TRUE(program_has_text("teacher-mark"));
  rig.frame();
  const auto at = rig.text_at(frame::kAnnotationsRetry);
  ASSERT_TRUE(at);
  rig.click({at->x + 4, at->y + 4});
  EXPECT_TRUE(rig.frames_until([&] { return !live.awaiting_room_markups; }));
  EXPECT_EQ(app::record_of<room_link::RoomsState>(rig.state()).connection.handles->connection_count.load(), 2u);
  EXPECT_TRUE(rig.frames_until([&] { return shows(frame::kAnnotationsUpToDate); }));
}

// The open local score shared in a new room: a Yjs member that joins with
// the code finds its marks and its name.
TEST_F(LiveSync, CreatesARoomForTheOpenScoreThatAMemberJoinsByItsCode) {
  auto& s = rig.state();
  s.headless = true;
  s.document.pdf_bytes = score_pdf();
  s.document.path = "/scores/Etude in D.pdf";
  s.history.config.username = "teacher";
  rig.add_stroke("local-stroke", "teacher");
  rooms::create_room(s, rig.runner.context(), "   ");
  const auto* room = std::get_if<app::RoomDocument>(&s.document.source);
  ASSERT_TRUE(room) << s.document.status_text.value_or("");
  const std::string code = room->room_code;
  EXPECT_EQ(room->room_name, "Etude in D");
  EXPECT_TRUE(s.document.room_host);
  EXPECT_EQ(s.document.status_text, rooms::kRoomCodeCopied);
  EXPECT_EQ(rig.runner.context().clipboard_text(), code);
  ASSERT_FALSE(s.history.config.items.empty());
  EXPECT_EQ(s.history.config.items.front().id, code);
  EXPECT_TRUE(s.history.config.items.front().hosted);
  EXPECT_EQ(s.history.config.items.front().owner, "teacher");
  ASSERT_TRUE(rig.frames_until([&] { return app::record_of<room_link::RoomsState>(s).connected(); }));

  YjsMember student(service.url(), code, "student");
  EXPECT_TRUE(wait_until([&] {
    rig.frame();
    return student.keys("strokes_map").find("local-stroke") != std::string::npos;
  }));
  EXPECT_NE(student.keys("room_metadata").find("room_name"), std::string::npos);
  // A second room is not made from inside a room.
  rooms::create_room(s, rig.runner.context(), "Other");
  EXPECT_EQ(std::get<app::RoomDocument>(s.document.source).room_code, code);
}

// The recent rooms that cannot be kept say so in the status line.
TEST_F(LiveSync, ARecentListThatCannotBeSavedIsShown) {
  auto& s = rig.state();
  s.headless = true;
  s.document.pdf_bytes = score_pdf();
  s.document.path = "/scores/Etude in D.pdf";
  s.history.path = "/proc/self/no-such-folder/settings.json";
  rooms::create_room(s, rig.runner.context(), "Etude");
  ASSERT_TRUE(app::is_room(s.document));
  EXPECT_EQ(s.document.status_text.value_or("").rfind("The recent rooms could not be saved: ", 0), 0u)
      << s.document.status_text.value_or("");
}

// The create form's choices reach the service once the room exists: an
// invite-only room keeps its code off the clipboard, and the people named
// are invited.
TEST_F(LiveSync, AnInviteOnlyRoomTellsTheServiceAndInvitesByName) {
  platform::testing::TestService api;
  const std::string token = api.add_user("ana@example.test", "pw", "ana");
  api.add_user("ben@example.test", "pw", "ben");
  auto& s = rig.state();
  s.headless = true;
  // The signed-in name is kept in the settings as the session arrives: they
  // need a file, or the failure to save them would take the status line.
  s.history.path = settings_file;
  account::ui_state(s).transport = api.shared_transport();
  account::ui_state(s).base_url = [&api] { return api.base_url(); };
  platform::MemoryCredentialStore store;
  (void)store.save({token, "ana@example.test"});
  s.credentials = std::make_unique<platform::MemoryCredentialStore>(store);
  s.document.pdf_bytes = score_pdf();
  s.document.path = "/scores/Duet.pdf";
  // The score is in the library, which knows its title and composer.
  app::record_of<library::LibraryState>(s).controller.emplace();
  core::library::ScoreRecord duet;
  duet.id = "duet";
  duet.file_path = "/scores//Duet.pdf";
  duet.title = "Duet in G";
  duet.composers = {"Ana Verel"};
  app::record_of<library::LibraryState>(s).controller->manifest.scores = {duet};
  rig.runner.context().copy_text("before");
  room_link::RoomForm form;
  form.open_to_code = false;
  form.editors = {"ben"};
  form.viewers = {"nobody"};
  rooms::create_room_from_form(s, rig.runner.context(), "Duet lesson", form);
  ASSERT_TRUE(app::is_room(s.document));
  EXPECT_EQ(s.document.status_text, rooms::kInviteOnlyRoom);
  EXPECT_EQ(rig.runner.context().clipboard_text(), "before");
  ASSERT_TRUE(rig.frames_until([&] { return s.document.status_text != rooms::kInviteOnlyRoom; }));
  EXPECT_EQ(s.document.status_text, "Invited 1 person, but not nobody.");
  const std::string code = std::get<app::RoomDocument>(s.document.source).room_code;
  bool access_sent = false;
  for (const auto& r : api.requests())
    if (platform::testing::text_of(r, "path") == "/api/rooms/" + code + "/access") {
      access_sent = true;
      EXPECT_NE(platform::testing::text_of(r, "body").find(R"("invite_only":true)"), std::string::npos);
      EXPECT_NE(platform::testing::text_of(r, "body").find(R"("room_name":"Duet lesson")"), std::string::npos);
    }
  EXPECT_TRUE(access_sent);
  // The room has the score's details, with the digest of its file.
  const auto pdf = score_pdf();
  const std::string digest = base::sha256_bytes_hex(base::ByteSpan(pdf.data(), pdf.size()));
  const auto details = [&] {
    for (const auto& r : api.requests())
      if (platform::testing::text_of(r, "path") == "/api/rooms/" + code + "/info/from-score")
        return platform::testing::text_of(r, "body");
    return std::string();
  };
  ASSERT_TRUE(rig.frames_until([&] { return !details().empty(); }));
  EXPECT_NE(details().find(R"("title":"Duet in G","title_from_score":true)"), std::string::npos) << details();
  EXPECT_NE(details().find(R"("composers":["Ana Verel"])"), std::string::npos) << details();
  EXPECT_NE(details().find(R"("score_sha256":")" + digest + "\""), std::string::npos) << details();
}

// Signed in, a room joined here joins the account's recent rooms too.
TEST_F(LiveSync, AJoinedRoomIsSentToTheAccountsRecentRooms) {
  platform::testing::TestService api;
  const std::string token = api.add_user("ana@example.test", "pw", "ana");
  auto& s = rig.state();
  s.headless = true;
  account::ui_state(s).transport = api.shared_transport();
  account::ui_state(s).base_url = [&api] { return api.base_url(); };
  auto store = std::make_unique<platform::MemoryCredentialStore>();
  ASSERT_TRUE(store->save({token, "ana@example.test"}));
  s.credentials = std::move(store);
  const auto sent = [&](const std::string& method, const std::string& text) {
    for (const auto& r : api.requests())
      if (platform::testing::text_of(r, "path") == "/api/rooms/recent" &&
          platform::testing::text_of(r, "method") == method &&
          platform::testing::text_of(r, "body").find(text) != std::string::npos)
        return true;
    return false;
  };
  // The account's own list is asked for at sign-in, before the join.
  ASSERT_TRUE(rig.frames_until([&] { return sent("GET", ""); }));
  Teacher teacher(service.url(), "ETUDE42");
  ASSERT_TRUE(wait_until([&] { return teacher.connected(); }));
  join("etude42");
  EXPECT_TRUE(rig.frames_until([&] { return sent("POST", "ETUDE42"); }));
  account::wait_for_jobs(s);
}

// One frame as an idle window runs it: once the program has asked for one
// (a repaint due: its own, or the room connection's for a message that
// came); false when it asked for none within a minute.
bool woken_frame(rooms::RoomProgram& program) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  const auto& signal = program.rig.runner.context().repaint_signal();
  while (!signal->take_due(toolkit::Clock::now())) {
    if (std::chrono::steady_clock::now() >= give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  program.rig.frame();
  return true;
}

// Woken frames until `done` holds; false when it never did within a minute.
bool woken_frames_until(rooms::RoomProgram& program, const std::function<bool()>& done) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!done())
    if (std::chrono::steady_clock::now() >= give_up || !woken_frame(program)) return false;
  return true;
}

// Each stroke a member adds is on the page of a program that only draws
// when woken, in the frame after the document has it at the latest, the
// third and later ones too, highlighter ink and thin ink alike: nothing the
// page keeps between frames is older than the room's last change, and the
// room's message wakes the program.
TEST_F(LiveSync, EveryStrokeOfAMemberIsDrawnByTheFramesItWakes) {
  Teacher teacher(service.url(), "RED5");
  ASSERT_TRUE(wait_until([&] { return teacher.connected(); }));
  rooms::RoomProgram me("me");
  rooms::join_room(me.state(), me.rig.runner.context(), "RED5");
  ASSERT_TRUE(rooms::frames_until({&me}, [&] { return me.in_room() && me.page_shown(); }))
      << me.state().document.status_text.value_or("");
  YjsMember student(service.url(), "RED5", "student");
  const toolkit::Color red{230, 20, 20, 255};
  // Whether the last frame painted red ink across the page at the height
  // `y` (a share of the page's height): a line, or the highlighter layer's
  // mesh.
  const auto drawn_at = [&](float y) {
    const base::Rect page = app::record_of<records::BoardRecord>(me.state()).page_rects.at(0);
    const float row = page.top + y * page.height();
    const auto near_row = [&](toolkit::Point p) { return std::fabs(p.y - row) < 0.01f * page.height(); };
    bool found = false;
    std::function<void(const toolkit::Shape&)> walk = [&](const toolkit::Shape& shape) {
      if (const auto* composite = std::get_if<toolkit::CompositeShape>(&shape.kind))
        for (const auto& inner : composite->shapes) walk(inner);
      if (const auto* path = std::get_if<toolkit::PathShape>(&shape.kind); path && path->stroke.color == red)
        found = found || std::all_of(path->points.begin(), path->points.end(), near_row);
      if (const auto* multiply = std::get_if<toolkit::MultiplyShape>(&shape.kind); multiply && multiply->mesh)
        for (const toolkit::MeshVertex& v : multiply->mesh->vertices)
          found = found || (v.color.r > 180 && v.color.g < 90 && near_row(v.pos));
    };
    for (const auto& painted : me.rig.runner.context().shapes()) walk(painted.shape);
    return found;
  };
  const auto landed = [&](const std::string& id) { return me.state().document.markup.strokes.count(id) > 0; };
  int n = 0;
  for (const float thickness : {6.0f, 2.0f})
    for (int i = 0; i < 5; ++i, ++n) {
      SCOPED_TRACE("stroke " + std::to_string(i) + " of thickness " + std::to_string(thickness));
      const float y = 0.05f + 0.04f * static_cast<float>(n);
      const core::StrokeData stroke{"red-" + std::to_string(n), "student",          0,
                                    {{0.2f, y}, {0.8f, y}},     {230, 20, 20, 255}, thickness};
      // The page at rest first, its painting kept.
      for (int f = 0; f < 3; ++f) me.rig.frame();
      ASSERT_FALSE(drawn_at(y));
      student.ask("put strokes_map " + stroke.id + " " + platform::testing::hex_of(core::to_record_bytes(stroke)),
                  "ok");
      ASSERT_TRUE(woken_frames_until(me, [&] { return landed(stroke.id); })) << "the room's message woke nothing";
      // Drawn by the frame that took it in, or else by the one it asks for.
      if (!drawn_at(y)) {
        ASSERT_TRUE(woken_frame(me)) << "drawn by no frame after it came";
      }
      EXPECT_TRUE(drawn_at(y));
    }
}

TEST(RoomCode, ANewCodeIsTenLettersOrDigits) {
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    const std::string code = rooms::random_alnum_code();
    ASSERT_EQ(code.size(), 10u);
    for (char c : code) EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) << code;
    seen.insert(code);
  }
  EXPECT_EQ(seen.size(), 200u);
}

TEST(LiveSyncAddress, AnAddressThatWouldSendTheTokenInTheClearIsRefused) {
  frame::FrameRig rig;
  ::setenv("CRDT_SERVER_URL", "ws://127.0.0.1:45678/ws/", 1);
  rig.state().test_session = false;
  rooms::join_room(rig.state(), rig.runner.context(), "ABCDEF");
  ::unsetenv("CRDT_SERVER_URL");
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(rig.state()).has_connection());
  EXPECT_TRUE(std::holds_alternative<app::LocalDocument>(rig.state().document.source));
  ASSERT_TRUE(rig.state().document.status_text);
  EXPECT_NE(rig.state().document.status_text->find("Could not join room ABCDEF"), std::string::npos);
}

TEST(RoomCode, TypedCodesAreCleaned) {
  const struct {
    const char* typed;
    const char* code;
  } cases[] = {
      {"abc123", "ABC123"}, {" Blue-B2 ", "BLUEB2"}, {"ä-x1", "X1"}, {"0123456789abcdefXYZ", "0123456789ABCDEF"},
      {"--", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(rooms::normalize_room_code(c.typed), c.code) << c.typed;
}

// A link of the program's own scheme that leads to no room, given on the
// command line, is said to be unreadable, once.
TEST(RoomLinks, AnUnreadableLinkOfTheCommandLineIsSaidOnce) {
  const char* const argv[] = {"tolvarine", "tolvarine://join/AB", "tolvarine://join/abc!def"};
  platform::keep_process_arguments(3, argv);
  frame::FrameRig rig;
  auto& s = rig.state();
  rig.frame();
  const char* const plain[] = {"tolvarine"};
  platform::keep_process_arguments(1, plain);
  EXPECT_EQ(s.document.status_text, "That room link could not be read.");
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).has_connection());
  s.document.status_text.reset();
  rig.frame();
  EXPECT_FALSE(s.document.status_text);
}

// The room's connection gave up on a certificate it does not trust: the
// room is left (no score waits to open) and the user told why.
TEST(RoomLinks, ARefusedCertificateLeavesTheRoomAndSaysWhy) {
  frame::FrameRig rig;
  auto& s = rig.state();
  s.document.source = app::RoomDocument{"ETUDE42", std::nullopt, 2};
  app::record_of<room_link::RoomsState>(s).live.link = {core::RoomPhase::Joined, "ETUDE42", false, false};
  app::record_of<room_link::RoomsState>(s).connection.handles = std::make_shared<platform::LiveConnectionHandles>();
  app::record_of<room_link::RoomsState>(s).connection.handles->certificate_refused.store(true);
  app::record_of<room_link::RoomsState>(s).connection.handles->ended.store(true);
  rig.frame();
  EXPECT_EQ(s.document.status_text, core::kUntrustedRoomServer);
  EXPECT_EQ(app::record_of<room_link::RoomsState>(s).live.link.phase, core::RoomPhase::None);
  EXPECT_FALSE(rooms::shows_disconnected_badge(s));
}

TEST(RoomLinks, ATokenIsAskedOfTheServiceAndItsFailureShown) {
  // The test service answers that the lesson link leads nowhere.
  platform::testing::TestService service;
  frame::FrameRig rig;
  auto& s = rig.state();
  account::ui_state(s).transport = service.shared_transport();
  account::ui_state(s).base_url = [&] { return service.base_url(); };
  app::record_of<room_link::RoomsState>(s).command_line_read = true;
  app::record_of<room_link::RoomsState>(s).join_links = {"tolvarine://join/blue-fish-42"};
  rig.frame();
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).has_connection());
  EXPECT_EQ(lessons::lessons_state(s).student.token_in_flight, "blue-fish-42");
  ASSERT_TRUE(rig.frames_until([&] { return !lessons::lessons_state(s).student.token_in_flight; }));
  ASSERT_TRUE(s.document.status_text);
  EXPECT_NE(s.document.status_text->find("This lesson link is not valid any more."), std::string::npos)
      << *s.document.status_text;
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).has_connection());
}

}  // namespace
}  // namespace tolvarine::client::rooms
