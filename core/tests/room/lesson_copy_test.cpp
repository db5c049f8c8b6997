/*
 * Checks that a lesson's PDF is written to a folder beside an annotation file, under a name built
 * from the host's name and the room code, and that private notes are filtered by user. The name
 * cases work on plain strings and compare whole names. The disk cases share a fixture that gives
 * each test its own temporary folder, and they read the written files back instead of relying on
 * the returned paths alone. The note cases work in memory, on copies of one SidecarState.
 */
#include "tolvarine/core/room/lesson_copy.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "../unprivileged.hpp"
#include "tolvarine/core/sidecar/file.hpp"

namespace tolvarine::core {
namespace {

namespace fs = std::filesystem;

TEST(LessonFileName, EveryPartIsCleaned) {
  using namespace std::string_literals;  // "\0" inside a text
  // The two parts fall back differently when cleaning leaves nothing: an empty host takes the word
  // "with" away as well, while an empty room code becomes "room".
  const struct {
    std::string host;
    std::string code;
    std::string name;
  } cases[] = {
      {"Anna-Lena O'Brien", "ABC123", "Lesson with Anna-Lena OBrien - ABC123.pdf"},
      {"?!.,;", "ABC123", "Lesson - ABC123.pdf"},
      {"", "ABC123", "Lesson - ABC123.pdf"},
      {"  Zoë 李 ", "X_Y-Z", "Lesson with Zoë 李 - X_Y-Z.pdf"},
      // The service's room code: separators and dots never reach the name.
      {"Ana", "../../.config/autostart/x", "Lesson with Ana - configautostartx.pdf"},
      {"Ana", "..", "Lesson with Ana - room.pdf"},
      {"Ana", "a\\b/c\0d"s, "Lesson with Ana - abcd.pdf"},
      {"../Ana/..", "C1", "Lesson with Ana - C1.pdf"},
      {"Ana", "CODE\nNEXT\t1", "Lesson with Ana - CODENEXT1.pdf"},
  };
  for (const auto& c : cases) EXPECT_EQ(lesson_file_name(c.host, c.code), c.name) << c.host << " / " << c.code;
  // A host's name is cut to its first 40 characters, and never ends in a space.
  EXPECT_EQ(lesson_file_name(std::string(60, 'a'), "C"), "Lesson with " + std::string(40, 'a') + " - C.pdf");
  // The cut comes before the trim of the end: 39 letters, a space and "b" are 41 characters, the
  // first 40 end in the space, and dropping it leaves the 39 letters.
  EXPECT_EQ(lesson_file_name(std::string(39, 'a') + " b", "C"), "Lesson with " + std::string(39, 'a') + " - C.pdf");
  EXPECT_EQ(lesson_file_name("Ana", std::string(100, 'Q')), "Lesson with Ana - " + std::string(64, 'Q') + ".pdf");
}

class LessonCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep runs that happen at the same time out of each
    // other's folders.
    root = fs::temp_directory_path() / ("lesson_copy_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override {
    std::error_code ec;
    // One test takes the write permission off this folder, and its entries could not be removed
    // without it. The error_code overloads keep a folder that was never made, or a failed removal,
    // from throwing out of TearDown.
    fs::permissions(root / "lessons", fs::perms::owner_all, ec);
    fs::remove_all(root, ec);
  }
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  SidecarState with_comment() {
    SidecarState s;
    CommentData c;
    c.id = "comment-1";
    c.author = "Ana";
    c.text = "Slower here";
    s.comments.emplace(c.id, c);
    return s;
  }
  fs::path root;
  // Only a header line, not a complete document: the save is expected to keep whatever bytes it is
  // given.
  Bytes pdf{'%', 'P', 'D', 'F', '-', '1', '.', '4', '\n'};
};

TEST_F(LessonCopyTest, KeepsThePdfAndItsAnnotationsBesideIt) {
  auto copy = save_lesson_copy(root / "lessons", "Ana", "ROOM1", pdf, with_comment());
  ASSERT_TRUE(copy) << copy.error();
  EXPECT_EQ(copy->pdf, root / "lessons" / "Lesson with Ana - ROOM1.pdf");
  EXPECT_EQ(read(copy->pdf), std::string(pdf.begin(), pdf.end()));
  auto state = read_sidecar_file(copy->sidecar);
  ASSERT_TRUE(state) << state.error().message();
  EXPECT_EQ(state->comments.at("comment-1").text, "Slower here");
  EXPECT_EQ(state->embedded_pdf, pdf);
  EXPECT_EQ(state->pdf_path, sidecar_path_text(copy->pdf));
  // Only the two files: no temporary or part file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(root / "lessons"), fs::directory_iterator()), 2);
}

TEST_F(LessonCopyTest, NeverReplacesAnEarlierLessonFile) {
  const fs::path folder = root / "lessons";
  auto first = save_lesson_copy(folder, "Ana", "ROOM1", pdf, with_comment());
  ASSERT_TRUE(first) << first.error();
  // Same host and room code but different bytes, so a first file that had been replaced would show
  // in the read below.
  Bytes other = pdf;
  other.push_back('x');
  auto second = save_lesson_copy(folder, "Ana", "ROOM1", other, SidecarState{});
  ASSERT_TRUE(second) << second.error();
  EXPECT_EQ(second->pdf, folder / "Lesson with Ana - ROOM1 (2).pdf");
  EXPECT_EQ(read(first->pdf), std::string(pdf.begin(), pdf.end()));
  // The second save had no comments, so a count of one shows that the first annotation file was
  // not overwritten either.
  EXPECT_EQ(read_sidecar_file(first->sidecar)->comments.size(), 1u);
  // An annotation file alone (its PDF moved away) still holds the name.
  std::ofstream(folder / "Lesson - ROOM2.zelk") << "kept";
  auto third = save_lesson_copy(folder, "", "ROOM2", pdf, SidecarState{});
  ASSERT_TRUE(third) << third.error();
  EXPECT_EQ(third->pdf, folder / "Lesson - ROOM2 (2).pdf");
  EXPECT_EQ(read(folder / "Lesson - ROOM2.zelk"), "kept");
}

TEST_F(LessonCopyTest, AFolderThatCannotBeWrittenIsAnErrorAndLeavesNothing) {
  // A folder where a file stands cannot be made.
  std::ofstream(root / "plain") << "x";
  auto blocked = save_lesson_copy(root / "plain" / "lessons", "Ana", "ROOM1", pdf, with_comment());
  ASSERT_FALSE(blocked);
  EXPECT_NE(blocked.error().find("could not make the folder"), std::string::npos) << blocked.error();
  const fs::path folder = root / "lessons";
  fs::create_directories(folder);
  // Root is not held back by permission bits, so the refusal can only be seen without root's
  // rights.
  testing::as_unprivileged_user(root, [&] {
    // Read and execute stay, so the folder can still be listed for the count at the end; without
    // write no entry can be created in it.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    auto copy = save_lesson_copy(folder, "Ana", "ROOM1", pdf, with_comment());
    ASSERT_FALSE(copy);
    EXPECT_NE(copy.error().find("could not write the lesson's score"), std::string::npos) << copy.error();
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 0);
  });
}

// What a member keeps: each case is whose private notes a user is shown.
TEST(LessonCopyMarks, OnlyTheNotesTheMemberWasShownAreKept) {
  SidecarState state;
  const auto note = [&](const std::string& id, const std::string& author, bool hidden_flag) {
    CommentData c;
    c.id = id;
    c.author = author;
    c.text = "note " + id;
    state.comments[id] = c;
    if (hidden_flag) state.private_comments.insert(id);
    // Each note gets a sign entry, so the checks below can tell that it goes with a dropped note
    // and stays with a kept one.
    state.comment_signs[id] = Bytes{1, 2};
  };
  note("open", "tess", false);
  note("tess-private", "tess", true);
  note("sam-private", "Sam", true);
  // A private id with no comment behind it: it must be gone whoever the user is.
  state.private_comments.insert("orphan");
  const struct {
    const char* user;
    std::vector<std::string> kept;
  } cases[] = {
      {"Sam", {"open", "sam-private"}},
      {"tess", {"open", "tess-private"}},
      {"", {"open"}},
      {"sam", {"open"}},  // the author's name exactly, as the page shows it
  };
  for (const auto& c : cases) {
    // The call removes entries from the state it is given, so each case filters a fresh copy.
    SidecarState s = state;
    const auto dropped = drop_hidden_private_notes(s, c.user);
    std::vector<std::string> kept;
    for (const auto& [id, comment] : s.comments) kept.push_back(id);
    // The expected lists are in alphabetical order; sorting avoids relying on the order in which
    // the container yields its ids.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, c.kept) << c.user;
    for (const auto& id : dropped) {
      EXPECT_FALSE(s.private_comments.contains(id)) << c.user << " " << id;
      EXPECT_FALSE(s.comment_signs.contains(id)) << c.user << " " << id;
    }
    EXPECT_FALSE(s.private_comments.contains("orphan")) << c.user;
    for (const auto& id : c.kept) EXPECT_TRUE(s.comment_signs.contains(id)) << c.user << " " << id;
  }
}

}  // namespace
}  // namespace tolvarine::core
