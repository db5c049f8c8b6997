// Two running programs in one room of the room test service, under Xvfb:
// each joins through a room link on its command line in a test session of
// its own, and a stroke drawn in one with the pointer (xdotool) appears in
// the other's window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "../program_rig.hpp"
#include "room/peers.hpp"
#include "room_teacher.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/program/creator.hpp"
#include "tolvarine/platform/folders.hpp"

// Last: its X11 headers define macros (None, Bool) that the headers above use
// as names.
#include "../window_viewer.hpp"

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
  // Side by side: on a display without a window manager both would open at
  // its corner, and the one on top would hide the other's pixels and take
  // its pointer. Each opens where its last run left it, at the size it
  // keeps: a window resized as the room's score came in would show the page
  // at the zoom of the size it had then, and where the resize left the
  // view, which another program need not share.
  for (Program* p : {&a, &b}) {
    fs::create_directories(p->box.root / "tmp");
    const fs::path kept = p->box.root / "state" / platform::kProgramFolder / program::kAppName;
    fs::create_directories(kept);
    std::ofstream(kept / "window.txt") << (p == &a ? "0" : "640") << " 0 640 600 0\n";
    p->pid = start(p->box, {"--test-session", "tolvarine://join/duo123"}, p->box.root / "out.txt",
                   p->box.root / "err.txt",
                   {{"CRDT_SERVER_URL", service.url()}, {"TMPDIR", (p->box.root / "tmp").string()}});
  }
  for (Program* p : {&a, &b}) {
    p->window = find_window("Room DUO123 - Tolvarine", p->pid);
    ASSERT_FALSE(p->window.empty()) << read_all(p->box.root / "err.txt");
  }
  ASSERT_NE(a.window, b.window) << "two programs, two windows";
  for (Program* p : {&a, &b}) {
    const std::string geometry = run("xdotool getwindowgeometry " + p->window);
    EXPECT_NE(geometry.find("Geometry: 640x600"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find(p == &a ? "Position: 0,0" : "Position: 640,0"), std::string::npos) << geometry;
  }
  // Both are in the room with the teacher, and both show its page.
  ASSERT_TRUE(within(60s,
                     [&] {
                       teacher.frame();
                       return teacher.room.presence_names.names.size() >= 2;  // the two programs beside the teacher
                     }))
      << teacher.room.presence_names.names.size() << "\n"
      << read_all(a.box.root / "err.txt") << read_all(b.box.root / "out.txt");
  // Both windows show the page, laid out alike: the stroke is looked for in
  // the second where the first shows it.
  WhiteArea page, second;
  const auto alike = [](const WhiteArea& p, const WhiteArea& q) {
    return p.is_page() && q.is_page() && p.left == q.left && p.top == q.top && p.right == q.right &&
           p.bottom == q.bottom;
  };
  ASSERT_TRUE(within(60s,
                     [&] {
                       page = white_area(screenshot(a.window));
                       second = white_area(screenshot(b.window));
                       return alike(page, second);
                     }))
      << "the pages: " << page.left << "," << page.top << " to " << page.right << "," << page.bottom << " and "
      << second.left << "," << second.top << " to " << second.right << "," << second.bottom << "\n"
      << read_all(a.box.root / "err.txt") << read_all(b.box.root / "err.txt");
  const int y = (page.top + page.bottom) / 2, x0 = page.left + (page.right - page.left) / 4;
  const int x1 = page.right - (page.right - page.left) / 4;
  const Band band{x0 - 4, y - 8, x1 + 4, y + (x1 - x0) / 10 + 8};
  const int before = dark_pixels(screenshot(b.window), band);

  // The pen, then a stroke across the middle of the page in the first
  // program. The press waits for the pen's button drawn selected on the
  // rail: a press before the key is read would not draw.
  const std::string w = a.window;
  const Viewer viewer;
  ASSERT_TRUE(viewer.connected()) << "the display took no connection";
  const Area rail{0, 0, page.left, viewer.grab(w).height};
  const int glow = count_in(viewer.grab(w), rail, accent_glow);
  run("xdotool windowactivate --sync " + w + " 2>/dev/null; xdotool windowfocus --sync " + w + " 2>/dev/null");
  run("xdotool mousemove --window " + w + " " + std::to_string(x0) + " " + std::to_string(y) + " key p");
  ASSERT_TRUE(viewer.shown(
      w, [&](const Screenshot& s) { return count_in(s, rail, accent_glow) >= glow + 200; }, Clock::now(), 120000ms))
      << "the pen is not drawn chosen: " << read_all(a.box.root / "err.txt");
  // The whole stroke is sent while the program is stopped, as a loaded
  // machine may leave it: it then meets the press, the moves and the
  // release at once, with the server's pointer already at the stroke's end.
  // The press is taken where it was and a frame takes no move after a press
  // nor a release after a move, so the stroke still runs from its start to
  // its end: the inputs need no pause between them.
  std::string stroke = "xdotool mousemove --window " + w + " " + std::to_string(x0) + " " + std::to_string(y) +
                       " mousedown 1";
  for (int x = x0; x <= x1; x += 20)
    stroke += " mousemove --window " + w + " " + std::to_string(x) + " " + std::to_string(y + (x - x0) / 10);
  ::kill(a.pid, SIGSTOP);
  run(stroke + " mouseup 1");
  ::kill(a.pid, SIGCONT);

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
