// A student without an account follows the teacher's lesson link: the
// service resolves it to a guest pass, the lesson's room admits the guest
// token under the student's name, marks travel with the teacher's Yjs
// document, the service hears that the guest came and how the lesson went,
// and the lesson ended by the service is kept on this computer with the
// pass offered after it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "room/peers.hpp"
#include "room_rig.hpp"
#include "room_teacher.hpp"
#include "tolvarine/base/files.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/lessons/state.hpp"
#include "tolvarine/client/lessons/student_pass.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/lesson.hpp"
#include "tolvarine/client/rooms/live_sync.hpp"
#include "tolvarine/client/rooms/room_framing.hpp"
#include "tolvarine/core/account/roster.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/records/stored.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/core/sidecar/file.hpp"
#include "tolvarine/platform/credentials/store.hpp"

namespace tolvarine::client::rooms {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;
using platform::testing::RoomService;
using platform::testing::wait_until;
using platform::testing::YjsMember;
namespace fs = std::filesystem;

class LessonGuest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("CRDT_SERVER_URL", rooms_service.url().c_str(), 1);
    fs::remove_all(dir);
    fs::create_directories(dir);
    rig.state().history.path = dir / "settings.json";
    teacher_token = api.add_user("tess@example.test", "pw", "tess");
    auto sam = core::create_student(api.transport(), api.base_url(), teacher_token, "Sam", "", "ROOM42");
    ASSERT_TRUE(sam) << sam.error();
    slug = sam->slug;
  }
  void TearDown() override {
    ::unsetenv("CRDT_SERVER_URL");
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // The guest token the service gave for the link, read off its answer
  // before a frame takes it (the lesson's room must know it first).
  std::string resolved_guest_token() {
    auto& replies = *lessons::lessons_state(rig.state()).student_replies;
    std::string token;
    EXPECT_TRUE(wait_until([&] {
      std::lock_guard lock(replies.mutex);
      for (const auto& r : replies.results)
        if (const auto* resolved = std::get_if<core::LessonLinkResolved>(&r); resolved && resolved->outcome)
          if (const auto* lesson = std::get_if<core::LessonInvitation>(&*resolved->outcome))
            token = lesson->guest_token;
      return !token.empty();
    }));
    return token;
  }
  core::JsonValue::Array join_reports() {
    const auto state = api.control("GET", "/_test/state");
    const auto* reports = core::json_array(state, "join_reports");
    return reports ? *reports : core::JsonValue::Array{};
  }
  bool in_room(std::string_view code) {
    const auto* room = std::get_if<app::RoomDocument>(&rig.state().document.source);
    return room && room->room_code == code;
  }

  fs::path dir = fs::temp_directory_path() / ("tolvarine-lesson-guest-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  RoomService rooms_service;
  platform::testing::TestService api;
  rooms::ServiceRig program{api};
  frame::FrameRig& rig = program.rig;
  std::string teacher_token, slug;
};

TEST_F(LessonGuest, AStudentsLinkEntersTheLessonAsAGuestAndTheEndedLessonIsKept) {
  rooms::Teacher teacher(rooms_service.url(), "ROOM42", "Etude in D");
  ASSERT_TRUE(wait_until([&] { return teacher.connected(); }));
  YjsMember tess(rooms_service.url(), "ROOM42", "tess");
  auto& s = rig.state();

  lessons::open_lesson_link(s, rig.runner.context(), "https://localhost/join/" + slug);
  const std::string guest_token = resolved_guest_token();
  ASSERT_FALSE(guest_token.empty());
  EXPECT_EQ(rooms_service.command("guest ROOM42 " + guest_token + " Sam"), "guest");
  ASSERT_TRUE(rig.frames_until([&] {
    return in_room("ROOM42") && s.document.pdf_bytes && app::record_of<room_link::RoomsState>(s).connected();
  })) << s.document.status_text.value_or("");

  // The room took the guest token for the student: the member is Sam, and
  // Sam is who the user is in the room's messages.
  EXPECT_TRUE(wait_until([&] { return rooms_service.command("stats ROOM42").find("\"Sam\"") != std::string::npos; }))
      << rooms_service.command("stats ROOM42");
  EXPECT_EQ(rooms::lesson_guest_name(s), "Sam");
  EXPECT_EQ(rooms::local_room_name(s), "Sam");
  EXPECT_EQ(*s.document.pdf_bytes, rooms::score_pdf());
  // The service heard that the guest came, with nothing marked yet.
  ASSERT_TRUE(wait_until([&] { return join_reports().size() == 1; }));
  {
    const auto report = join_reports()[0];
    EXPECT_EQ(platform::testing::text_of(report, "guest_token"), guest_token);
    EXPECT_EQ(platform::testing::text_of(report, "slug"), slug);
    EXPECT_EQ(platform::testing::text_of(report, "room_code"), "ROOM42");
    EXPECT_EQ(platform::testing::text_of(report, "score_title"), "");
    EXPECT_EQ(core::json_bool(report, "ended"), false);
  }

  // Marks travel both ways with the teacher's Yjs document.
  tess.ask("put texts_map tess-text " + platform::testing::text_mark_hex("tess-text", "tess"), "ok");
  ASSERT_TRUE(rig.frames_until([&] { return s.document.markup.texts.count("tess-text") > 0; }));
  rig.add_stroke("sam-stroke", "Sam");
  rig.frame();
  EXPECT_TRUE(wait_until([&] { return tess.keys("strokes_map").find("sam-stroke") != std::string::npos; }));
  ASSERT_TRUE(rig.frames_until([&] {
    const auto* room = std::get_if<app::RoomDocument>(&s.document.source);
    return room && room->room_name == "Etude in D";
  }));

  // The teacher's service ends the lesson: the lesson is kept here as a
  // local score with its marks, the service hears how it went, and the
  // pass is offered.
  EXPECT_EQ(rooms_service.command("end ROOM42 3 The lesson is over."), "sent");
  ASSERT_TRUE(rig.frames_until([&] { return app::is_local(s.document); })) << s.document.status_text.value_or("");
  EXPECT_EQ(s.document.path, dir / "lessons" / "Lesson with tess - ROOM42.pdf");
  EXPECT_TRUE(fs::exists(s.document.path));
  EXPECT_EQ(s.document.markup.strokes.count("sam-stroke"), 1u);
  EXPECT_FALSE(rooms::lesson_guest_name(s));
  ASSERT_TRUE(wait_until([&] { return join_reports().size() == 2; }));
  {
    const auto report = join_reports()[1];
    EXPECT_EQ(platform::testing::text_of(report, "score_title"), "Etude in D");
    EXPECT_EQ(core::json_integer(report, "annotations_count"), 2);
    EXPECT_EQ(core::json_integer(report, "audio_pins_count"), 0);
    EXPECT_EQ(core::json_bool(report, "ended"), true);
    EXPECT_EQ(platform::testing::text_of(report, "guest_token"), guest_token);
  }
  ASSERT_TRUE(rig.frames_until([&] { return program.shows(lessons::kStudentPassButton); }));
  // The notice of the kept lesson stands above the pass's window, whose
  // button stays in sight.
  rig.frame();
  {
    auto& context = rig.runner.context();
    const auto pass = chrome::find_rect(context, chrome::kStatusLineStandsAbove);
    const auto notice = chrome::find_rect(context, "status_line");
    ASSERT_TRUE(pass && notice);
    EXPECT_NE(s.document.status_text.value_or("").find("The lesson is kept as"), std::string::npos);
    EXPECT_LE(notice->bottom, pass->top);
  }
  // Later frames neither leave nor report again.
  rig.frame();
  rig.frame();
  EXPECT_EQ(join_reports().size(), 2u);
}

// The lesson a guest keeps holds what the guest was shown: the teacher's
// and another student's private notes stay out of the kept file and of the
// score left on screen, while the guest's own private note and everyone's
// open comments stay.
TEST_F(LessonGuest, TheKeptLessonHoldsNoOtherMembersPrivateNote) {
  rooms::Teacher teacher(rooms_service.url(), "ROOM42", "Etude in D");
  ASSERT_TRUE(wait_until([&] { return teacher.connected(); }));
  const auto note = [](const std::string& id, const std::string& author, const std::string& text) {
    core::CommentData c;
    c.id = id;
    c.author = author;
    c.text = text;
    c.timestamp = 1'700'000'000'000;
    return platform::testing::hex_of(core::to_record_bytes(c));
  };
  YjsMember tess(rooms_service.url(), "ROOM42", "tess");
  tess.ask("put comments_map c-tess " + note("c-tess", "tess", "Tess thinks Sam rushes"), "ok");
  tess.ask("put private_comments_map c-tess 01", "ok");
  tess.ask("put comment_signs_map c-tess 0102", "ok");
  YjsMember lea(rooms_service.url(), "ROOM42", "lea");
  lea.ask("put comments_map c-lea " + note("c-lea", "lea", "Lea's own worry"), "ok");
  lea.ask("put private_comments_map c-lea 01", "ok");
  lea.ask("put comments_map c-open " + note("c-open", "lea", "Bar 12 for everyone"), "ok");

  auto& s = rig.state();
  s.history.config.username = "Sam";
  lessons::open_lesson_link(s, rig.runner.context(), "https://localhost/join/" + slug);
  const std::string guest_token = resolved_guest_token();
  EXPECT_EQ(rooms_service.command("guest ROOM42 " + guest_token + " Sam"), "guest");
  auto& markup = s.document.markup;
  ASSERT_TRUE(rig.frames_until([&] {
    return in_room("ROOM42") && markup.comments.count("c-tess") && markup.comments.count("c-lea") &&
           markup.comments.count("c-open") && markup.private_comments.size() == 2;
  })) << s.document.status_text.value_or("");
  // Sam's own private note.
  core::CommentData mine;
  mine.id = "c-sam";
  mine.author = "Sam";
  mine.text = "Practise the shift";
  markup.comments[mine.id] = mine;
  markup.private_comments.insert(mine.id);
  core::write_markup_doc(markup, *s.document.markup_doc);
  rig.frame();

  EXPECT_EQ(rooms_service.command("end ROOM42 3 The lesson is over."), "sent");
  ASSERT_TRUE(rig.frames_until([&] { return app::is_local(s.document); })) << s.document.status_text.value_or("");
  const fs::path kept = core::sidecar_path_for(s.document.path);
  const auto read = core::read_sidecar_file(kept);
  ASSERT_TRUE(read);
  EXPECT_FALSE(read->comments.count("c-tess"));
  EXPECT_FALSE(read->comments.count("c-lea"));
  EXPECT_FALSE(read->comment_signs.count("c-tess"));
  EXPECT_TRUE(read->comments.count("c-open"));
  EXPECT_TRUE(read->comments.count("c-sam"));
  EXPECT_EQ(read->private_comments, core::TextSet{"c-sam"});
  const auto bytes = base::read_regular_file(kept, 1 << 26);
  ASSERT_TRUE(bytes);
  const std::string raw(bytes->begin(), bytes->end());
  for (const char* secret : {"Tess thinks", "Lea's own worry"})
    EXPECT_EQ(raw.find(secret), std::string::npos) << secret;
  // Nor does the score left on screen hold them, whose next save writes the file again.
  const core::SidecarState shown = core::read_markup_doc(*s.document.markup_doc);
  EXPECT_FALSE(shown.comments.count("c-tess"));
  EXPECT_FALSE(shown.comments.count("c-lea"));
  EXPECT_TRUE(shown.comments.count("c-sam"));
  EXPECT_FALSE(markup.comments.count("c-tess"));
}

// A guest who goes from the lesson to another room by its code: the
// lesson room's comments stay on this computer for the activity feed, and
// the pass is left behind (the next room knows the user by the settings
// name, and no lesson is in progress there).
TEST_F(LessonGuest, AGuestWhoGoesToAnotherRoomKeepsTheLessonsCommentsAndLeavesThePass) {
  rooms::Teacher teacher(rooms_service.url(), "ROOM42", "Etude in D");
  rooms::Teacher other(rooms_service.url(), "OTHER7");
  ASSERT_TRUE(wait_until([&] { return teacher.connected() && other.connected(); }));
  core::CommentData note;
  note.id = "tess-comment";
  note.author = "tess";
  note.text = "Bar nine, softer";
  note.timestamp = 5000;
  {
    auto comments = teacher.doc.get_or_create_map(core::markup_maps::comments);
    auto txn = teacher.doc.write();
    (void)comments.insert(txn, note.id, crdt::Value::bytes(core::to_stored_bytes(note)));
    txn.commit();
  }
  teacher.frame();
  auto& s = rig.state();
  s.history.config.username = "sam-here";
  lessons::open_lesson_link(s, rig.runner.context(), "https://localhost/join/" + slug);
  const std::string guest_token = resolved_guest_token();
  EXPECT_EQ(rooms_service.command("guest ROOM42 " + guest_token + " Sam"), "guest");
  ASSERT_TRUE(rig.frames_until([&] {
    return in_room("ROOM42") && app::record_of<room_link::RoomsState>(s).connected();
  })) << s.document.status_text.value_or("");
  // The comment came with the room and is kept under its code at once.
  ASSERT_TRUE(rig.frames_until([&] { return s.document.markup.comments.count("tess-comment") > 0; }));
  const auto cached = [&](const core::HistoryConfig& config) {
    const auto room = config.room_comments_cache.find("ROOM42");
    return room != config.room_comments_cache.end() && room->second.size() == 1 &&
           room->second[0].text == "Bar nine, softer";
  };
  EXPECT_TRUE(cached(s.history.config));
  EXPECT_EQ(rooms::lesson_guest_name(s), "Sam");

  rooms::join_room(s, rig.runner.context(), "OTHER7");
  ASSERT_TRUE(rig.frames_until([&] {
    return in_room("OTHER7") && app::record_of<room_link::RoomsState>(s).connected();
  })) << s.document.status_text.value_or("");
  EXPECT_FALSE(rooms::in_lesson_room(s));
  EXPECT_FALSE(rooms::lesson_guest_name(s));
  EXPECT_EQ(rooms::local_room_name(s), "sam-here");
  // No token went with the join: the room admits an anonymous guest.
  EXPECT_TRUE(wait_until([&] {
    const std::string stats = rooms_service.command("stats OTHER7");
    return stats.find("\"guest-") != std::string::npos && stats.find("\"Sam\"") == std::string::npos;
  })) << rooms_service.command("stats OTHER7");
  EXPECT_TRUE(cached(s.history.config));
  EXPECT_TRUE(cached(core::load_history_config(s.history.path).config));
}

// A guest token admits its own lesson's room only.
TEST_F(LessonGuest, AGuestTokenOpensItsOwnLessonsRoomAlone) {
  rooms::Teacher other(rooms_service.url(), "OTHER7");
  rooms::Teacher teacher(rooms_service.url(), "ROOM42");
  ASSERT_TRUE(wait_until([&] { return other.connected() && teacher.connected(); }));
  auto& s = rig.state();
  lessons::open_lesson_link(s, rig.runner.context(), "https://localhost/join/" + slug);
  const std::string guest_token = resolved_guest_token();
  EXPECT_EQ(rooms_service.command("guest OTHER7 " + guest_token + " Sam"), "guest");
  ASSERT_TRUE(rig.frames_until([&] {
    return s.document.status_text == "Server Error: That guest pass is for another room.";
  })) << s.document.status_text.value_or("");
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).live.link.joined());
  EXPECT_FALSE(s.document.pdf_bytes);
  EXPECT_FALSE(rooms::in_lesson_room(s));
}

// Signed in, the student joins with the account and is no guest: the
// account's token names the member, and the service hears of no guest.
TEST_F(LessonGuest, SignedInTheStudentJoinsAsTheAccount) {
  const std::string ana = api.add_user("ana@example.test", "pw", "ana");
  auto store = std::make_unique<platform::MemoryCredentialStore>();
  ASSERT_TRUE(store->save({ana, "ana@example.test"}));
  auto& s = rig.state();
  s.credentials = std::move(store);
  ASSERT_TRUE(rig.frames_until([&] { return account::signed_in(s) != nullptr; }));
  rooms::Teacher teacher(rooms_service.url(), "ROOM42");
  ASSERT_TRUE(wait_until([&] { return teacher.connected(); }));
  lessons::open_lesson_link(s, rig.runner.context(), "https://localhost/join/" + slug);
  ASSERT_TRUE(rig.frames_until([&] {
    return in_room("ROOM42") && s.document.pdf_bytes && app::record_of<room_link::RoomsState>(s).connected();
  })) << s.document.status_text.value_or("");
  EXPECT_TRUE(wait_until([&] {
    return rooms_service.command("stats ROOM42").find("\"" + ana + "\"") != std::string::npos;
  })) << rooms_service.command("stats ROOM42");
  EXPECT_TRUE(rooms::in_lesson_room(s));
  EXPECT_FALSE(rooms::lesson_guest_name(s));
  EXPECT_TRUE(join_reports().empty());
}

}  // namespace
}  // namespace tolvarine::client::rooms
