// Leaving a lesson room keeps its copy, and a copy that cannot be saved
// keeps the user in the room until they choose.
#include "tolvarine/client/rooms/lesson.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../frame/frame_rig.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/sidecar/file.hpp"

namespace tolvarine::client::rooms {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;
namespace fs = std::filesystem;

// A program already in lesson room ROOM1, with a score and one comment, so that each test starts
// at the moment of leaving. Everything it writes goes under `dir`.
struct LessonRig : frame::FrameRig {
  // The process id and the test's name keep test processes and tests apart, but two rigs made in
  // one test get the same folder.
  fs::path dir = fs::temp_directory_path() / ("tolvarine-lesson-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  LessonRig() {
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto& s = state();
    s.history.path = dir / "settings.json";
    s.document.source = app::RoomDocument{"ROOM1", std::string("Etude"), 2};
    // Eight bytes, the header "%PDF-1.4" alone; the last test counts on that size.
    s.document.pdf_bytes = std::vector<std::uint8_t>{'%', 'P', 'D', 'F', '-', '1', '.', '4'};
    // The slashes and dots in the teacher's name would lead to another folder if they went into
    // the path as they stand.
    rooms::lesson_state(s).lesson = rooms::LessonSession{"ROOM1", "Ana/../Teacher", std::nullopt};
    core::CommentData c;
    c.id = "comment-1";
    c.author = "Ben";
    c.text = "Softer";
    s.document.markup.comments[c.id] = c;
    // The comment went into the plain markup only; this puts it in the markup document too, so
    // that both hold the same marks.
    core::write_markup_doc(s.document.markup, *s.document.markup_doc);
  }
  ~LessonRig() {
    // A derived destructor runs before its base's, so the runner is closed here by hand, before
    // its folder goes.
    runner.close();
    fs::remove_all(dir);
  }
  bool in_room() { return app::is_room(state().document); }
  // A regular file under the name "lessons" makes creating that folder fail, whatever rights the
  // user running the tests has. The temporary stream is closed at the end of the statement.
  void block_the_folder() { std::ofstream(dir / "lessons") << "a file where the folder goes"; }
};

TEST(Lesson, LeavingKeepsTheScoreAndItsMarks) {
  LessonRig rig;
  ASSERT_TRUE(registry::run_command("leave room", rig.state(), rig.runner.context()));
  auto& d = rig.state().document;
  ASSERT_TRUE(app::is_local(d));
  // The teacher's name, cleaned, names the copy; no separator of it made a folder.
  EXPECT_EQ(d.path, rig.dir / "lessons" / "Lesson with AnaTeacher - ROOM1.pdf");
  EXPECT_TRUE(rooms::lesson_state(rig.state()).ended);
  auto kept = core::read_sidecar_file(core::sidecar_path_for(d.path));
  ASSERT_TRUE(kept) << kept.error().message();
  EXPECT_EQ(kept->comments.at("comment-1").text, "Softer");
  EXPECT_EQ(rig.state().history.config.items.front().id, d.path.string());
}

TEST(Lesson, AFailedCopyKeepsTheUserInTheRoomUntilTheyChoose) {
  LessonRig rig;
  rig.block_the_folder();
  EXPECT_FALSE(rooms::leave_lesson_room(rig.state()));
  EXPECT_TRUE(rig.in_room());
  ASSERT_TRUE(rooms::lesson_state(rig.state()).copy_error);
  EXPECT_NE(rig.state().document.status_text->find("could not make the folder"), std::string::npos);
  rig.frame();
  rig.frame();
  ASSERT_TRUE(rig.text_at(rooms::kLessonCopyStay));
  // Staying closes the question and keeps the room.
  rig.click(frame::nudge(*rig.text_at(rooms::kLessonCopyStay)));
  EXPECT_FALSE(rooms::lesson_state(rig.state()).copy_error);
  EXPECT_TRUE(rig.in_room());
  // Once the folder can be made, trying again keeps the lesson.
  EXPECT_FALSE(rooms::leave_lesson_room(rig.state()));
  rig.frame();
  rig.frame();
  // The obstacle goes only once the question is on screen, so it is the click that makes the copy.
  fs::remove(rig.dir / "lessons");
  rig.click(frame::nudge(*rig.text_at(rooms::kLessonCopyTryAgain)));
  EXPECT_TRUE(app::is_local(rig.state().document));
  EXPECT_TRUE(fs::exists(rig.state().document.path));
}

// Closing the lesson's score leaves the room the same way: the kept lesson
// stays open as a local score, and a copy that fails closes nothing.
TEST(Lesson, ClosingTheScoreOfALessonKeepsItOrAsks) {
  LessonRig failing;
  failing.block_the_folder();
  // True although the copy fails: the result does not tell whether the room was left, which the
  // next lines check.
  ASSERT_TRUE(registry::run_command("close lesson score", failing.state(), failing.runner.context()));
  EXPECT_TRUE(failing.in_room());
  EXPECT_TRUE(failing.state().document.pdf_bytes);
  EXPECT_TRUE(rooms::lesson_copy_asks(failing.state()));
  // This rig shares the first one's folder, and its constructor empties it, blocking file
  // included. The checks on `failing` therefore have to come before it.
  LessonRig kept;
  ASSERT_TRUE(registry::run_command("close lesson score", kept.state(), kept.runner.context()));
  ASSERT_TRUE(app::is_local(kept.state().document));
  EXPECT_EQ(kept.state().document.path.parent_path(), kept.dir / "lessons");
  EXPECT_TRUE(kept.state().document.pdf_bytes);
}

TEST(Lesson, LeavingWithoutACopyIsTheUsersChoice) {
  LessonRig rig;
  rig.block_the_folder();
  EXPECT_FALSE(rooms::leave_lesson_room(rig.state()));
  rig.frame();
  rig.frame();
  rig.click(frame::nudge(*rig.text_at(rooms::kLessonCopyLeave)));
  EXPECT_FALSE(rig.in_room());
  EXPECT_FALSE(rooms::lesson_state(rig.state()).lesson);
  EXPECT_FALSE(rooms::lesson_state(rig.state()).copy_error);
}

TEST(Lesson, ASecondLessonNeverReplacesTheFirst) {
  LessonRig first;
  ASSERT_TRUE(rooms::leave_lesson_room(first.state()));
  // Copied, not referenced, because the second leave changes the document's path.
  const fs::path kept = first.state().document.path;
  auto& s = first.state();
  // Same code and teacher, so the same file name is wanted again; the missing room name makes no
  // difference to it.
  s.document.source = app::RoomDocument{"ROOM1", std::nullopt, 2};
  // A ninth byte tells the two scores apart: had the second replaced the first, the size checked
  // at the end would be 9, not 8.
  s.document.pdf_bytes->push_back('!');
  rooms::lesson_state(s).lesson = rooms::LessonSession{"ROOM1", "Ana/../Teacher", std::nullopt};
  ASSERT_TRUE(rooms::leave_lesson_room(s));
  EXPECT_EQ(s.document.path, first.dir / "lessons" / "Lesson with AnaTeacher - ROOM1 (2).pdf");
  EXPECT_EQ(fs::file_size(kept), 8u);
}

}  // namespace
}  // namespace tolvarine::client::rooms
