/*
 * Tests loading and saving of library.json in a fresh folder for each test. A load returns a
 * manifest together with what happened to the file, and the caller hands that on: keep_previous
 * goes to the next save, and save_blocked says not to save. A damaged file is kept under a new
 * name, and the library comes from the .previous copy or else starts empty. A file that cannot be
 * read or kept aside must survive untouched.
 */
#include "tolvarine/core/library/library_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "../unprivileged.hpp"
#include "tolvarine/core/library/helpers.hpp"

namespace tolvarine::core::library {
namespace {

namespace fs = std::filesystem;

class LibraryFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests that run at the same time out of each other's
    // folders.
    root = fs::temp_directory_path() / ("library_file_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override {
    std::error_code ec;
    // Entries of a folder without write permission cannot be removed, so the permissions come back
    // first. The error codes keep a failed cleanup from throwing.
    fs::permissions(root, fs::perms::all, ec);
    fs::remove_all(root, ec);
  }
  // A file that cannot be opened reads as empty text, which fails the comparisons here, as each
  // expects some content.
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void write(const fs::path& p, std::string_view text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  fs::path root;
};

TEST(LibraryOwner, KeysFollowAccountThenProfile) {
  EXPECT_EQ(library_owner_key(std::nullopt, std::nullopt), "local_default");
  // A blank account counts as none, and the profile name loses spaces and punctuation. When
  // nothing is left, as with "!!", the default key is used.
  EXPECT_EQ(library_owner_key("  ", " Duo Set! "), "profile_DuoSet");
  EXPECT_EQ(library_owner_key(std::nullopt, "!!"), "local_default");
  // The account is trimmed and compared without letter case, and the profile is ignored once there
  // is an account.
  EXPECT_EQ(library_owner_key(" Ann@Example.org ", "x"), library_owner_key("ann@example.org", std::nullopt));
  EXPECT_EQ(library_owner_key("ann@example.org", std::nullopt).size(), 64u);
  EXPECT_EQ(library_json_path("/d", "k"), fs::path("/d/libraries/k/library.json"));
}

TEST_F(LibraryFolder, SavesIntoANewFolderAndLoadsWithTheFolderKey) {
  const auto fresh = load_library_file(root / "data", "local_default", 1);
  // A file that does not exist yet is a first start and not damage, so there is no notice.
  EXPECT_FALSE(fresh.replaced_unreadable || fresh.notice || fresh.save_blocked);
  UserLibraryManifest m = fresh.manifest;
  m.virtual_folders = {"A"};
  ASSERT_TRUE(save_library_manifest(root / "data", m));
  const fs::path file = root / "data/libraries/local_default/library.json";
  EXPECT_EQ(read(file), library_manifest_to_json(m, base::json::Layout::pretty));
  // A file copied from another owner's folder is adopted by this one.
  write(root / "data/libraries/other/library.json", read(file));
  // The key comes from the folder asked for, not from the one written in the file.
  EXPECT_EQ(load_library_file(root / "data", "other", 1).manifest.user_key, "other");
}

TEST_F(LibraryFolder, ADamagedFileIsKeptAsideUnderNamesNeverReused) {
  const fs::path file = root / "libraries/k/library.json";
  write(file, "{\"version\":1,");
  const auto first = load_library_file(root, "k", 1767225600);
  EXPECT_TRUE(first.replaced_unreadable);
  EXPECT_FALSE(first.save_blocked);
  ASSERT_TRUE(first.notice);
  EXPECT_NE(first.notice->find("library.json.unreadable-1767225600"), std::string::npos) << *first.notice;
  EXPECT_EQ(read(root / "libraries/k/library.json.unreadable-1767225600"), "{\"version\":1,");
  // The same second again: the first copy stays, the second gets a name of its own.
  fs::remove(file);
  // Valid JSON that is no library counts as damaged, just like the cut-off text above.
  write(file, "[]");
  const auto second = load_library_file(root, "k", 1767225600);
  EXPECT_EQ(read(root / "libraries/k/library.json.unreadable-1767225600"), "{\"version\":1,");
  EXPECT_NE(second.notice->find("library.json.unreadable-1767225600-1"), std::string::npos) << *second.notice;
  EXPECT_EQ(read(root / "libraries/k/library.json.unreadable-1767225600-1"), "[]");
  // Saving the new library must not touch the copies kept aside.
  ASSERT_TRUE(save_library_manifest(root, second.manifest));
  EXPECT_EQ(read(root / "libraries/k/library.json.unreadable-1767225600-1"), "[]");
}

TEST_F(LibraryFolder, ADamagedFileComesBackFromTheCopyTheLastSaveKept) {
  const fs::path file = root / "libraries/k/library.json";
  UserLibraryManifest m = new_user_library_manifest("k");
  ScoreRecord s = new_score_record("s1", "/scores/a.pdf", std::string(64, 'a'));
  s.tags = {"recital"};
  s.rating = 4;
  m.scores.push_back(s);
  ASSERT_TRUE(save_library_manifest(root, m));
  EXPECT_FALSE(fs::exists(root / "libraries/k/library.json.previous")) << "nothing to keep yet";
  // Each save keeps the file it replaces: the first has none, the second keeps rating 4, and the
  // third keeps rating 5 while writing 1. The load after the damage therefore gives 5.
  m.scores[0].rating = 5;
  ASSERT_TRUE(save_library_manifest(root, m));
  m.scores[0].rating = 1;
  ASSERT_TRUE(save_library_manifest(root, m));
  write(file, "{\"version\":1, \"scores\": [");  // cut off

  auto loaded = load_library_file(root, "k", 1767225600);
  EXPECT_TRUE(loaded.replaced_unreadable);
  ASSERT_EQ(loaded.manifest.scores.size(), 1u);
  EXPECT_EQ(loaded.manifest.scores[0].rating, 5) << "as before the last save";
  EXPECT_EQ(loaded.manifest.scores[0].tags, std::vector<std::string>{"recital"});
  ASSERT_TRUE(loaded.notice);
  for (const std::string& part :
       std::vector<std::string>{file.string() + " is damaged", "library.json.unreadable-1767225600",
                                "tags, ratings and setlists", "library.json.previous"})
    EXPECT_NE(loaded.notice->find(part), std::string::npos) << part << " in " << *loaded.notice;
  // The damaged file is never kept as the good copy.
  ASSERT_TRUE(save_library_manifest(root, loaded.manifest, loaded.keep_previous));
  EXPECT_EQ(load_library_file(root, "k", 2).manifest.scores[0].rating, 5);
  write(file, "[");
  EXPECT_EQ(load_library_file(root, "k", 3).manifest.scores.at(0).rating, 5);

  // Without a good copy, a new library, and the notice says where the old one is.
  fs::remove(root / "libraries/k/library.json.previous");
  write(file, "[");
  auto fresh = load_library_file(root, "k", 4);
  EXPECT_TRUE(fresh.manifest.scores.empty());
  EXPECT_NE(fresh.notice->find("A new, empty library was started"), std::string::npos) << *fresh.notice;
}

TEST_F(LibraryFolder, AFileThatCannotBeReadOrKeptAsideBlocksSaving) {
  const fs::path file = root / "libraries/k/library.json";
  write(file, "not json");
  // Permission bits do not stop a privileged user, so the checks below would prove nothing if run
  // as root.
  testing::as_unprivileged_user(root, [&] {
    // The file can still be read and found damaged, but no new name can be made in its folder, so
    // it cannot be kept aside.
    fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    const auto loaded = load_library_file(root, "k", 5);
    ASSERT_TRUE(loaded.save_blocked);
    ASSERT_TRUE(loaded.notice);
    fs::permissions(file.parent_path(), fs::perms::owner_all);
    // Now the folder is writable and the file itself cannot be read. That is no proof of damage,
    // so saving is blocked here too.
    fs::permissions(file, fs::perms::none);
    const auto unreadable = load_library_file(root, "k", 5);
    EXPECT_TRUE(unreadable.save_blocked);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(read(file), "not json");
  });
}

TEST_F(LibraryFolder, AFolderWhereTheFileShouldBeIsReportedNotReplaced) {
  fs::create_directories(root / "libraries/k/library.json");
  const auto loaded = load_library_file(root, "k", 5);
  EXPECT_TRUE(loaded.save_blocked);
  EXPECT_TRUE(loaded.notice);
  // The save must fail by itself, even for a caller that ignores save_blocked.
  EXPECT_FALSE(save_library_manifest(root, loaded.manifest));
  EXPECT_TRUE(fs::is_directory(root / "libraries/k/library.json"));
}

}  // namespace
}  // namespace tolvarine::core::library
