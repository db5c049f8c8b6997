// Two running programs in one room of the room test service, under Xvfb:
// each joins through a room link on its command line in a test session of
// its own, and a stroke drawn in one with the pointer (xdotool) appears in
// the other's window.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "../program_rig.hpp"
#include "room/peers.hpp"
#include "room_teacher.hpp"
#include "tolvarine/client/app/state.hpp"

namespace tolvarine::client::rooms {
namespace {

using namespace tolvarine;
using namespace tolvarine::client::test;
using platform::testing::RoomService;

struct Band {
  int left = 0, top = 0, right = 0, bottom = 0;
};
// Dark pixels in a band of the window: the score's ink and the marks on it.
int dark_pixels(const Screenshot& shot, const Band& band) {
  int n = 0;
  for (int y = std::max(band.top, 0); y < std::min(band.bottom, shot.height); ++y)
    for (int x = std::max(band.left, 0); x < std::min(band.right, shot.width); ++x)
      if (grey(shot.at(x, y)) < 160) ++n;
  return n;
}

template <class F>
bool within(std::chrono::seconds limit, F done) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(100ms);
  }
  return true;
}

TEST(ProgramWindow, TwoProgramsInOneRoomSeeEachOthersStroke) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  RoomService service;
  rooms::Teacher teacher(service.url(), "DUO123");
  ASSERT_TRUE(platform::testing::wait_until([&] { return teacher.connected(); }));

  struct Program {
    Sandbox box;
    pid_t pid = 0;
    std::string window;
  };
  Program a, b;
  for (Program* p : {&a, &b}) {
    fs::create_directories(p->box.root / "tmp");
    p->pid = start(p->box, {"--test-session", "tolvarine://join/duo123"}, p->box.root / "out.txt",
                   p->box.root / "err.txt",
                   {{"CRDT_SERVER_URL", service.url()}, {"TMPDIR", (p->box.root / "tmp").string()}});
  }
  for (Program* p : {&a, &b}) {
    p->window = find_window("Room DUO123 - Tolvarine", p->pid);
    ASSERT_FALSE(p->window.empty()) << read_all(p->box.root / "err.txt");
  }
  // Both are in the room with the teacher, and both show its page.
  ASSERT_TRUE(within(60s,
                     [&] {
                       teacher.frame();
                       return teacher.room.presence_names.names.size() >= 2;  // the two programs beside the teacher
                     }))
      << teacher.room.presence_names.names.size() << "\n"
      << read_all(a.box.root / "err.txt") << read_all(b.box.root / "out.txt");
  // Both windows are laid out alike: the page where the first shows it.
  WhiteArea page;
  ASSERT_TRUE(within(60s,
                     [&] {
                       page = white_area(screenshot(a.window));
                       return page.is_page() && white_area(screenshot(b.window)).is_page();
                     }))
      << read_all(a.box.root / "err.txt") << read_all(b.box.root / "err.txt");
  const int y = (page.top + page.bottom) / 2, x0 = page.left + (page.right - page.left) / 4;
  const int x1 = page.right - (page.right - page.left) / 4;
  const Band band{x0 - 4, y - 8, x1 + 4, y + (x1 - x0) / 10 + 8};
  const int before = dark_pixels(screenshot(b.window), band);

  // The pen, then a stroke across the middle of the page in the first program.
  const std::string w = a.window;
  run("xdotool windowactivate --sync " + w + " 2>/dev/null; xdotool windowfocus --sync " + w + " 2>/dev/null");
  run("xdotool mousemove --window " + w + " " + std::to_string(x0) + " " + std::to_string(y) + " key p");
  std::this_thread::sleep_for(300ms);
  run("xdotool mousemove --window " + w + " " + std::to_string(x0) + " " + std::to_string(y) + " mousedown 1");
  for (int x = x0; x <= x1; x += 20) {
    run("xdotool mousemove --window " + w + " " + std::to_string(x) + " " + std::to_string(y + (x - x0) / 10));
    std::this_thread::sleep_for(20ms);
  }
  run("xdotool mouseup 1");

  // The room has it, and the second program draws it.
  EXPECT_TRUE(within(60s, [&] {
    teacher.frame();
    return !teacher.markups.strokes.empty();
  })) << read_all(a.box.root / "err.txt");
  EXPECT_TRUE(within(60s, [&] { return dark_pixels(screenshot(b.window), band) > before + 40; }))
      << read_all(b.box.root / "err.txt");

  for (Program* p : {&a, &b}) {
    ::kill(p->pid, SIGTERM);
    EXPECT_EQ(wait_exit(p->pid), 0) << read_all(p->box.root / "err.txt");
  }
}

}  // namespace
}  // namespace tolvarine::client::rooms
