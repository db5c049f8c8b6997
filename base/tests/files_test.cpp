#include "tolvarine/base/files.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "temp_folder.hpp"

namespace tolvarine::base {
namespace {
namespace fs = std::filesystem;

std::string text_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Files : public TempFolderTest {};

TEST_F(Files, ReadingRefusesWhatIsNotARegularFileAtOnce) {
  // A FIFO without a writer would block a plain open forever; /dev/zero never ends.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir / "zero");
  fs::create_directory(dir / "folder");
  std::ofstream(dir / "big") << std::string(100, 'x');
  struct Case {
    const char* name;
    std::uint64_t cap;
    bool missing;
    const char* reason;
  };
  const Case cases[] = {
      {"fifo", 1 << 20, false, "not a regular file"},       {"zero", 1 << 20, false, "not a regular file"},
      {"folder", 1 << 20, false, "not a regular file"},     {"big", 99, false, "larger than 99 bytes"},
      {"none", 1 << 20, true, "No such file or directory"},
  };
  for (const Case& c : cases) {
    auto read = read_regular_file(dir / c.name, c.cap);
    ASSERT_FALSE(read) << c.name;
    EXPECT_EQ(read.error().missing, c.missing) << c.name;
    EXPECT_EQ(read.error().reason, c.reason) << c.name;
  }
  auto exact = read_regular_file(dir / "big", 100);
  ASSERT_TRUE(exact);
  EXPECT_EQ(exact->size(), 100u);
}

TEST_F(Files, SaveReusesAStalePartFileAndKeepsPermissions) {
  const fs::path file = dir / "notes.txt";
  std::ofstream(part_path(file)) << "left by a killed save, longer than the new content";
  ASSERT_TRUE(save_file(file, "one"));
  EXPECT_EQ(text_of(file), "one");
  EXPECT_FALSE(fs::exists(part_path(file)));

  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(save_file(file, "two"));
  EXPECT_EQ(text_of(file), "two");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);

  // A part file that cannot be made leaves the file as it was and says where.
  fs::create_directory(part_path(file));
  auto failed = save_file(file, "three");
  ASSERT_FALSE(failed);
  EXPECT_NE(failed.error().find(part_path(file).string()), std::string::npos) << failed.error();
  EXPECT_EQ(text_of(file), "two");
}

// A save or a keep never takes the place of what is not a regular file, nor
// makes a part file beside it: a device node of our own (the numbers of
// /dev/null, made in the test's folder), a FIFO, a folder and a socket, at
// the path or at a link's end.
TEST_F(Files, SaveAndKeepRefuseWhatIsNotARegularFile) {
  const bool device = ::mknod((dir / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_directory(dir / "folder");
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socket_path = (dir / "socket").string();
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  socket_path.copy(address.sun_path, socket_path.size());
  ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  fs::create_symlink("null", dir / "to_null.zelk");
  fs::create_symlink(dir / "fifo", dir / "to_fifo.json");
  struct Case {
    const char* path;
    const char* target;
    const char* kind;
  };
  const Case cases[] = {
      {"to_null.zelk", "null", "a character device"},
      {"null", "null", "a character device"},
      {"fifo", "fifo", "a FIFO"},
      {"to_fifo.json", "fifo", "a FIFO"},
      {"folder", "folder", "a folder"},
      {"socket", "socket", "a socket"},
  };
  for (const Case& c : cases) {
    if (std::string_view(c.target) == "null" && !device) continue;  // mknod needs root
    const fs::path target = dir / c.target;
    const auto mode_before = fs::symlink_status(target).type();
    auto saved = save_file(dir / c.path, "bytes");
    ASSERT_FALSE(saved) << c.path;
    EXPECT_EQ(saved.error(), "cannot save over " + target.string() + ": it is " + c.kind + ", not a regular file");
    EXPECT_FALSE(fs::exists(fs::symlink_status(part_path(target)))) << c.path;
    EXPECT_EQ(fs::symlink_status(target).type(), mode_before) << c.path;
    auto kept = keep_file_aside(dir / c.path, "rejected", 5);
    ASSERT_FALSE(kept) << c.path;
    EXPECT_EQ(kept.error(), "cannot keep " + target.string() + ": it is " + c.kind + ", not a regular file");
  }
  ::close(sock);
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, device ? 6u : 5u);  // nothing made beside any of them

  // A FIFO standing where the part file goes fails the save at once.
  ASSERT_EQ(::mkfifo(part_path(dir / "notes.txt").c_str(), 0600), 0);
  auto blocked = save_file(dir / "notes.txt", "bytes");
  ASSERT_FALSE(blocked);
  EXPECT_FALSE(fs::exists(dir / "notes.txt"));
}

// The part file of a killed save is removed when the file is next opened;
// anything else in its place is left alone.
TEST_F(Files, AStalePartFileIsRemovedByTheOpener) {
  fs::create_directories(dir / "real");
  std::ofstream(dir / "real" / "score.zelk") << "whole";
  std::ofstream(part_path(dir / "real" / "score.zelk")) << "half of a killed save";
  fs::create_symlink("real/score.zelk", dir / "score.zelk");
  EXPECT_TRUE(remove_stale_part_file(dir / "score.zelk"));
  EXPECT_FALSE(fs::exists(part_path(dir / "real" / "score.zelk")));
  EXPECT_EQ(text_of(dir / "real" / "score.zelk"), "whole");
  EXPECT_FALSE(remove_stale_part_file(dir / "score.zelk"));

  fs::create_directory(part_path(dir / "other.json"));
  EXPECT_FALSE(remove_stale_part_file(dir / "other.json"));
  EXPECT_TRUE(fs::is_directory(part_path(dir / "other.json")));
}

TEST_F(Files, PrivateSaveIsOwnerOnlyWhateverWasThereBefore) {
  const fs::path file = dir / "secret.json";
  const auto owner_only = fs::perms::owner_read | fs::perms::owner_write;
  struct Case {
    const char* what;
    bool old_file, stale_part;
  };
  const Case cases[] = {{"new file", false, false},
                        {"world-readable old file", true, false},
                        {"world-readable part file left by a killed save", false, true}};
  for (const auto& c : cases) {
    fs::remove(file);
    if (c.old_file) std::ofstream(file) << "old";
    if (c.stale_part) std::ofstream(part_path(file)) << "left behind, longer than the new content";
    for (const auto& p : {file, part_path(file)})
      if (fs::exists(p)) fs::permissions(p, fs::perms::all);
    ASSERT_TRUE(save_file(file, "new", FileAccess::private_to_user)) << c.what;
    EXPECT_EQ(text_of(file), "new") << c.what;
    EXPECT_EQ(fs::status(file).permissions(), owner_only) << c.what;
    EXPECT_FALSE(fs::exists(part_path(file))) << c.what;
  }
}

TEST_F(Files, SaveThroughASymlinkKeepsTheLink) {
  fs::create_directories(dir / "real");
  const fs::path target = dir / "real" / "notes.txt";
  std::ofstream(target) << "old";
  fs::create_symlink("real/notes.txt", dir / "link.txt");    // relative
  fs::create_symlink(dir / "link.txt", dir / "chain.txt");   // a link to a link
  fs::create_symlink("real/new.txt", dir / "dangling.txt");  // created by the save
  EXPECT_EQ(save_target(dir / "chain.txt"), target);

  ASSERT_TRUE(save_file(dir / "chain.txt", "new"));
  ASSERT_TRUE(save_file(dir / "dangling.txt", "made"));
  EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
  EXPECT_TRUE(fs::is_symlink(dir / "chain.txt"));
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.txt"));
  EXPECT_EQ(text_of(target), "new");
  EXPECT_EQ(text_of(dir / "real" / "new.txt"), "made");
  EXPECT_FALSE(fs::exists(dir / "link.txt.part"));
}

TEST_F(Files, KeepingAsideNeverReplacesAnEarlierCopy) {
  const fs::path file = dir / "score.zelk";
  std::ofstream(file) << "first";
  auto one = keep_file_aside(file, "orig", 1766800000);
  ASSERT_TRUE(one) << one.error();
  EXPECT_EQ(*one, dir / "score.zelk.orig-1766800000");
  ASSERT_TRUE(save_file(file, "second"));
  auto two = keep_file_aside(file, "orig", 1766800000);
  ASSERT_TRUE(two) << two.error();
  EXPECT_EQ(*two, dir / "score.zelk.orig-1766800000-1");
  // The copies keep what the file held then, whatever the file holds now.
  ASSERT_TRUE(save_file(file, "third"));
  EXPECT_EQ(text_of(*one), "first");
  EXPECT_EQ(text_of(*two), "second");
  EXPECT_EQ(text_of(file), "third");

  // Through a link, the target is kept beside the target.
  fs::create_directories(dir / "real");
  std::ofstream(dir / "real" / "b.zelk") << "linked";
  fs::create_symlink("real/b.zelk", dir / "b.zelk");
  auto linked = keep_file_aside(dir / "b.zelk", "rejected", 5);
  ASSERT_TRUE(linked) << linked.error();
  EXPECT_EQ(*linked, dir / "real" / "b.zelk.rejected-5");
  EXPECT_EQ(text_of(*linked), "linked");

  EXPECT_FALSE(keep_file_aside(dir / "none.zelk", "orig", 5));
}

}  // namespace
}  // namespace tolvarine::base
