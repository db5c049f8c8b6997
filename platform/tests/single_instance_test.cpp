// Two processes meet in one instance folder: the child process plays the later
// start (or the killed first instance), the test process the running program.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "room/peers.hpp"
#include "tolvarine/platform/instance/single_instance.hpp"

using namespace tolvarine::platform;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

struct InstanceDir {
  fs::path root, folder;
  InstanceDir() {
    root = fs::temp_directory_path() / ("tolvarine-instance-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
    folder = root / "quillomet";
  }
  ~InstanceDir() { fs::remove_all(root); }
  fs::path file(const std::string& name) const {
    std::ofstream(root / name) << "%PDF";
    return root / name;
  }
};

// Runs `body` in a child process and answers its exit code.
template <class F>
int in_child(F&& body) {
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

using tolvarine::platform::testing::wait_until;

}  // namespace

TEST(SingleInstance, ALaterStartHandsItsFilesAndLinksOver) {
  InstanceDir dir;
  OpenQueues queues;
  int repaints = 0;
  queues.set_repaint([&] { ++repaints; });
  auto first = ensure_single_instance(dir.folder, {}, queues);
  ASSERT_EQ(first.role, InstanceRole::Primary);
  struct stat st {};
  ASSERT_EQ(::lstat(dir.folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  fs::path score = dir.file("Etude.pdf");
  int code = in_child([&] {
    OpenQueues child_queues;
    auto later = ensure_single_instance(dir.folder,
                                        {"  " + score.string() + " \r", (dir.root / "missing.pdf").string(),
                                         "tolvarine://join/abc123", "https://example.com/nothing"},
                                        child_queues);
    return later.role == InstanceRole::HandedOver ? 0 : 3;
  });
  EXPECT_EQ(code, 0);
  std::vector<fs::path> files;
  std::vector<std::string> links;
  ASSERT_TRUE(wait_until([&] {
    for (auto& f : queues.drain_files()) files.push_back(f);
    for (auto& l : queues.drain_links()) links.push_back(l);
    return !files.empty() && !links.empty();
  }));
  EXPECT_EQ(files, std::vector<fs::path>{score});
  EXPECT_EQ(links, std::vector<std::string>{"tolvarine://join/abc123"});
  EXPECT_EQ(repaints, 2);
  EXPECT_FALSE(queues.take_window_request()) << "what was opened brings the window";

  // Nothing to hand over: the later start brings the running program forward
  // and ends, unless it may run beside it.
  const struct {
    EmptyStart empty;
    InstanceRole role;
    bool window_asked;
  } cases[] = {{EmptyStart::come_forward, InstanceRole::HandedOver, true},
               {EmptyStart::run_beside, InstanceRole::Independent, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(in_child([&] {
                OpenQueues q;
                return static_cast<int>(ensure_single_instance(dir.folder, {}, q, c.empty).role);
              }),
              static_cast<int>(c.role));
    // A request that is not coming is looked for two seconds.
    EXPECT_EQ(wait_until([&] { return queues.take_window_request(); }, c.window_asked ? 60s : 2s), c.window_asked);
  }
  EXPECT_EQ(repaints, 3);
}

TEST(SingleInstance, RefusesAPeerOfAnotherUserAndBoundsTheMessage) {
  InstanceDir dir;
  OpenQueues queues;
  auto claimed = InstanceServer::claim(dir.folder, queues);
  ASSERT_TRUE(claimed);
  // The server expects another user id than ours: our hand-off is refused.
  // Whether our write still went through depends on how soon the server
  // closes the connection it refused, so only what it took is checked.
  (*claimed)->serve(::getuid() + 1);
  fs::path score = dir.file("a.pdf");
  (void)hand_off(dir.folder, {score.string()});
  std::this_thread::sleep_for(100ms);
  EXPECT_TRUE(queues.drain_files().empty());
  claimed->reset();

  auto again = InstanceServer::claim(dir.folder, queues);
  ASSERT_TRUE(again);
  (*again)->serve();
  // A flood longer than the bound: the lines within it count, the rest is dropped.
  std::vector<std::string> items(kMaxHandOffBytes / (score.string().size() + 1) + 50, score.string());
  fs::path late = dir.file("late.pdf");
  items.push_back(late.string());
  (void)hand_off(dir.folder, items);
  std::vector<fs::path> files;
  ASSERT_TRUE(wait_until([&] {
    for (auto& f : queues.drain_files()) files.push_back(f);
    return files.size() >= kMaxHandOffBytes / (score.string().size() + 1);
  }));
  std::this_thread::sleep_for(50ms);
  for (auto& f : queues.drain_files()) files.push_back(f);
  EXPECT_EQ(files.size(), kMaxHandOffBytes / (score.string().size() + 1));
  EXPECT_EQ(std::count(files.begin(), files.end(), late), 0);
}

TEST(SingleInstance, AKilledInstanceLeavesNothingInTheWay) {
  InstanceDir dir;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    OpenQueues q;
    auto claimed = InstanceServer::claim(dir.folder, q);
    char c = claimed ? 1 : 0;
    (void)::write(ready[1], &c, 1);
    ::pause();
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 1);
  OpenQueues queues;
  EXPECT_FALSE(InstanceServer::claim(dir.folder, queues));  // the child holds the lock
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  EXPECT_TRUE(fs::exists(dir.folder / kInstanceSocketName));  // left behind

  auto recovered = ensure_single_instance(dir.folder, {}, queues);
  ASSERT_EQ(recovered.role, InstanceRole::Primary);
  fs::path score = dir.file("b.pdf");
  EXPECT_EQ(in_child([&] {
              OpenQueues q;
              return ensure_single_instance(dir.folder, {score.string()}, q).role == InstanceRole::HandedOver ? 0 : 1;
            }),
            0);
  EXPECT_TRUE(wait_until([&] { return !queues.drain_files().empty(); }));
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(SingleInstance, RefusesAFolderOthersMayEnter) {
  InstanceDir dir;
  fs::create_directories(dir.folder);
  ::chmod(dir.folder.c_str(), 0755);
  OpenQueues queues;
  auto claimed = InstanceServer::claim(dir.folder, queues);
  ASSERT_FALSE(claimed);
  EXPECT_NE(claimed.error().find("open to other users"), std::string::npos);
  fs::create_directory_symlink(dir.root, dir.root / "link");
  EXPECT_FALSE(InstanceServer::claim(dir.root / "link", queues));
}
