// The real program under Xvfb (XInput 2.2, the touch connection open beside
// GLFW's) shows what an input or a room's mark changed without a further
// event: the input comes through the X server's test extension (xdotool),
// and after it the test only reads the window's pixels (XGetImage), which
// sends the program nothing. The program runs as a window idle until woken
// (no bound on its wait, no blinking caret): a change that waits for the
// next event is never drawn, however long the test looks.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "../program_rig.hpp"
#include "../rooms/room_teacher.hpp"
#include "../window_viewer.hpp"
#include "room/peers.hpp"
#include "service/test_service.hpp"
#include "tolvarine/core/account/room_calls.hpp"
#include "tolvarine/core/records/compact_codec.hpp"
#include "tolvarine/core/records/ink.hpp"
#include "tolvarine/platform/credentials/file_store.hpp"

namespace tolvarine::client::toolkit {
namespace {

using namespace tolvarine;
using namespace tolvarine::client::test;

bool accent(std::uint32_t px) {  // the warm orange of Sonata Gold's accent
  const int r = (px >> 16) & 255, g = (px >> 8) & 255, b = px & 255;
  return r > g + 40 && g > b + 30;
}
bool red(std::uint32_t px) {
  const int r = (px >> 16) & 255, g = (px >> 8) & 255, b = px & 255;
  return r > 180 && g < 90 && b < 90;
}
// The red lines drawn across an area: runs of rows that each hold a long
// stretch of red, told apart by rows without.
int red_lines_in(const Screenshot& shot, Area a) {
  int lines = 0;
  bool in_line = false;
  for (int y = std::max(a.top, 0); y < std::min(a.bottom, shot.height); ++y) {
    const bool row = count_in(shot, {a.left, y, a.right, y + 1}, red) > 100;
    lines += row && !in_line;
    in_line = row;
  }
  return lines;
}

// Far above what the frames of a click take on a loaded machine with the
// sanitizers: a change drawn at all is drawn well within it, and one that
// waits for another event never comes while the window sleeps.
constexpr auto kWithoutAnotherEvent = 60000ms;

// The program's window sleeps until an event or the program itself wakes it.
const std::map<std::string, std::string> kIdleUntilWoken{{"TOLVARINE_IDLE_UNTIL_WOKEN", "1"}};

// Whether the window shows `seen` after the input at `since`, with no
// further event sent to the program.
::testing::AssertionResult drawn_without_another_event(const Viewer& viewer, const std::string& window,
                                                       const std::function<bool(const Screenshot&)>& seen,
                                                       Clock::time_point since,
                                                       std::chrono::milliseconds within = kWithoutAnotherEvent) {
  if (!viewer.shown(window, seen, since, within))
    return ::testing::AssertionFailure() << "not on the screen " << within.count() / 1000
                                         << " s after the input, with no further event";
  return ::testing::AssertionSuccess();
}

class RedrawWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
    ASSERT_TRUE(viewer.connected()) << "the display took no connection";
    ASSERT_TRUE(viewer.has_touches()) << "the display has no XInput 2.2: the touch connection is not opened";
  }
  Viewer viewer;
};

// A new user's first start: the instrument question, a pick, Continue.
TEST_F(RedrawWindow, TheInstrumentQuestionDrawsEachClickWithoutAnotherEvent) {
  Sandbox box;
  fs::remove(box.root / "cfg/quillomet/history.json");
  const pid_t pid = start(box, {}, box.root / "out.txt", box.root / "err.txt", kIdleUntilWoken);
  const std::string window = find_window("Tolvarine", pid);
  ASSERT_FALSE(window.empty()) << read_all(box.root / "err.txt");
  // The question's 420-point card in the middle of the 800 by 600 window:
  // its Guitar circle, its Continue pill, and the dimmed screen below it.
  const Area guitar{340, 245, 362, 255};
  const Area below{300, 480, 500, 520};
  const auto dimmed = [&](const Screenshot& s) {
    return count_in(s, below, [](std::uint32_t px) { return grey(px) < 130; }) > 3000;
  };
  // The question once it is drawn (a loaded machine takes its time over
  // the first frames), then held still.
  ASSERT_TRUE(platform::testing::wait_until([&] { return dimmed(viewer.grab(window)); })) << "the question is asked";
  const Screenshot before = settled(viewer, window);
  ASSERT_TRUE(dimmed(before)) << "the question is asked";
  ASSERT_EQ(count_in(before, guitar, accent), 0);

  hover(viewer, window, 351, 271);
  auto at = xdo("click 1");
  EXPECT_TRUE(drawn_without_another_event(
      viewer, window, [&](const Screenshot& s) { return count_in(s, guitar, accent) > 150; }, at))
      << "the pick is drawn";

  hover(viewer, window, 399, 374);
  at = xdo("click 1");
  EXPECT_TRUE(drawn_without_another_event(
      viewer, window, [&](const Screenshot& s) { return !dimmed(s); }, at))
      << "the question is gone after Continue";
  ::kill(pid, SIGTERM);
  EXPECT_EQ(wait_exit(pid), 0);
}

// An open score: a text box's typed text and its Escape, the About window,
// and the Transpose panel by its shortcut with its new interval after a
// click.
TEST_F(RedrawWindow, AnOpenScoreDrawsKeysAndClicksWithoutAnotherEvent) {
  Sandbox box;
  const fs::path score = box.root / "Violin.pdf";
  fs::copy_file(fs::path(TOLVARINE_SOURCE_DIR) / "score_reader/tests/data/ly_violin.pdf", score);
  const pid_t pid = start(box, {score.string()}, box.root / "out.txt", box.root / "err.txt", kIdleUntilWoken);
  const std::string window = find_window("Violin.pdf - Tolvarine", pid);
  ASSERT_FALSE(window.empty()) << read_all(box.root / "err.txt");
  xdo("mousemove --window " + window + " 400 450");
  // The page once its picture has come, then held still.
  ASSERT_TRUE(platform::testing::wait_until([&] { return white_area(viewer.grab(window)).is_page(); }))
      << "the page is shown";
  Screenshot before = settled(viewer, window);
  ASSERT_TRUE(white_area(before).is_page()) << "the page is shown";

  // The text tool, a box on the empty lower half of the page, a word in it,
  // and Escape, which drops the box and its word.
  xdo("mousemove --window " + window + " 300 430");
  xdo("key --window " + window + " t");
  const Screenshot page_only = settled(viewer, window, 200ms);
  auto at = xdo("click 1");
  const Area box_area{290, 420, 460, 470};
  EXPECT_TRUE(drawn_without_another_event(
      viewer, window, [&](const Screenshot& s) { return changed_in(s, page_only, box_area) > 200; }, at))
      << "the text box opens";
  before = settled(viewer, window, 200ms);
  at = xdo("type --window " + window + " Adagio");
  EXPECT_TRUE(drawn_without_another_event(
      viewer, window, [&](const Screenshot& s) { return changed_in(s, before, box_area) > 150; }, at))
      << "the typed word shows";
  settled(viewer, window, 200ms);
  at = xdo("key --window " + window + " Escape");
  EXPECT_TRUE(drawn_without_another_event(
      viewer, window,
      [&](const Screenshot& s) {
        return count_in(s, box_area, [](std::uint32_t px) { return grey(px) >= 250; }) > 8000;
      },
      at))
      << "the box and its word are gone: the page's white again";

  // Help, then its About row: the About window in the middle of the screen,
  // over the dimmed page.
  xdo("mousemove --window " + window + " 320 16");
  xdo("click 1");
  before = hover(viewer, window, 385, 77);
  at = xdo("click 1");
  const Area middle{380, 280, 420, 320}, page_beside{125, 440, 165, 480};
  const auto light = [](std::uint32_t px) { return grey(px) > 200; };
  ASSERT_EQ(count_in(before, page_beside, light), 40 * 40) << "the page shows beside the window's place";
  EXPECT_TRUE(drawn_without_another_event(
      viewer, window,
      [&](const Screenshot& s) {
        // Not only the dimmed backdrop: the window's own light card.
        return count_in(s, page_beside, light) == 0 && count_in(s, middle, light) > 1200;
      },
      at))
      << "the About window shows";
  xdo("key --window " + window + " Escape");
  before = settled(viewer, window, 200ms);
  // The panel at the window's right edge, over the page; the score in its
  // new key is the heaviest frame here, and comes last.
  const Area panel{450, 80, 750, 130};
  at = xdo("key --window " + window + " ctrl+t");
  EXPECT_TRUE(drawn_without_another_event(
      viewer, window, [&](const Screenshot& s) { return changed_in(s, before, panel) > 5000; }, at))
      << "the Transpose panel opens";
  // Its "+1" button, then the interval in the middle of its row.
  before = hover(viewer, window, 727, 240);
  at = xdo("click 1");
  const Area interval{570, 225, 630, 255};
  EXPECT_TRUE(drawn_without_another_event(
      viewer, window, [&](const Screenshot& s) { return changed_in(s, before, interval) > 30; }, at))
      << "the panel shows its new interval";

  ::kill(pid, SIGTERM);
  EXPECT_EQ(wait_exit(pid), 0);
}

// A mark another member of a live room draws reaches an idle window's
// screen at once: its member is a real Yjs document.
TEST_F(RedrawWindow, AMarkFromTheRoomIsOnAnIdleScreenAtOnce) {
  platform::testing::RoomService service;
  rooms::Teacher teacher(service.url(), "WAKE42");
  ASSERT_TRUE(platform::testing::wait_until([&] { return teacher.connected(); }));
  Sandbox box;
  fs::create_directories(box.root / "tmp");
  // The page is found as the white on the screen: no tip pill beside it.
  std::ofstream(box.root / "cfg/quillomet/history.json")
      << R"({"username": "", "items": [], "hosted_migrated": true, "tip_ledger_migrated": true,
             "show_tip_bar": false, "show_notation_toolbar": false})";
  std::map<std::string, std::string> env = kIdleUntilWoken;
  env["CRDT_SERVER_URL"] = service.url();
  env["TMPDIR"] = (box.root / "tmp").string();
  const pid_t pid = start(box, {"--test-session", "tolvarine://join/wake42"}, box.root / "out.txt",
                          box.root / "err.txt", env);
  const std::string window = find_window("Room WAKE42 - Tolvarine", pid);
  ASSERT_FALSE(window.empty()) << read_all(box.root / "err.txt");
  platform::testing::YjsMember student(service.url(), "WAKE42", "student");
  ASSERT_TRUE(platform::testing::wait_until([&] { return white_area(viewer.grab(window)).is_page(); }, 60s))
      << read_all(box.root / "err.txt");
  // The pointer rests outside the window: nothing but the room wakes it.
  xdo("mousemove 1270 1010");
  const Screenshot shown = settled(viewer, window);
  const WhiteArea page = white_area(shown);
  ASSERT_TRUE(page.is_page());
  // The page from its top to the window's foot: the page may run on past
  // the view's right edge and below it, so the marks are counted as the red
  // lines drawn on it, wherever the zoom puts them.
  const Area on_page{page.left, page.top, page.right, shown.height};

  // Red strokes across the page, one at a time, each sent once the window
  // has been idle for a while: the window sleeps until woken, so each one
  // that shows was drawn by the room's own wake-up, with no other event.
  constexpr int kMarks = 5;
  for (int i = 0; i < kMarks; ++i) {
    const float y = 0.05f + 0.04f * static_cast<float>(i);
    core::StrokeData stroke{"wake-" + std::to_string(i), "student", 0, {{0.2f, y}, {0.8f, y}}, {230, 20, 20, 255}, 6};
    settled(viewer, window, 300ms);
    ASSERT_EQ(red_lines_in(viewer.grab(window), on_page), i);
    student.ask("put strokes_map " + stroke.id + " " + platform::testing::hex_of(core::to_record_bytes(stroke)), "ok");
    ASSERT_TRUE(drawn_without_another_event(
        viewer, window, [&](const Screenshot& s) { return red_lines_in(s, on_page) == i + 1; }, Clock::now()))
        << "stroke " << i;
  }
  ::kill(pid, SIGTERM);
  EXPECT_EQ(wait_exit(pid), 0);
}

// A call to the service answered while the window sleeps: the signed-in
// account's rooms, asked for at the start and held back by the service
// until the window is still, come onto the home screen at once when the
// answer lands, with no event sent to the program.
TEST_F(RedrawWindow, AServiceAnswerIsOnAnIdleScreenAtOnce) {
  platform::testing::TestService service;
  const std::string email = "ann@example.test";
  const std::string token = service.add_user(email, "long enough", "ann");
  core::RecentRoom room;
  room.room_code = "QUARTET7";
  room.room_name = "String quartet";
  room.hosted = true;
  ASSERT_TRUE(core::send_recent_room(service.transport(), service.base_url(), token, room));
  Sandbox box;
  ASSERT_TRUE(platform::FileCredentialStore(box.root / "credentials", std::nullopt).save({token, email}));
  service.hold_until_let_go("GET", "/api/rooms/recent");
  std::map<std::string, std::string> env = kIdleUntilWoken;
  env["AUTH_SERVER_URL"] = service.base_url();
  env["ZELK_CREDENTIAL_DIR"] = (box.root / "credentials").string();
  env["DBUS_SESSION_BUS_ADDRESS"] = "";  // no desktop secret store: the session file
  const pid_t pid = start(box, {}, box.root / "out.txt", box.root / "err.txt", env);
  const std::string window = find_window("Tolvarine", pid);
  ASSERT_FALSE(window.empty()) << read_all(box.root / "err.txt");
  xdo("mousemove 1270 1010");  // outside the window: nothing but the answer wakes it
  const auto asked = [&] {
    for (const auto& r : service.requests())
      if (platform::testing::text_of(r, "method") == "GET" &&
          platform::testing::text_of(r, "path") == "/api/rooms/recent")
        return true;
    return false;
  };
  ASSERT_TRUE(poll_until(asked)) << "the signed-in start asks for the account's rooms";
  const Screenshot before = settled(viewer, window, 500ms);
  ASSERT_FALSE(before.pixels.empty());
  service.let_go("GET", "/api/rooms/recent");
  // A signed-in window asks for a frame of its own a minute after the
  // session began (the invitations' poll), which would draw a lost answer:
  // the answer's own wake draws it long before.
  EXPECT_TRUE(drawn_without_another_event(
      viewer, window,
      [&](const Screenshot& s) {
        return changed_in(s, before, {0, 0, s.width, s.height}) > 300;
      },
      Clock::now(), 30000ms))
      << "the account's room on the home screen";
  ::kill(pid, SIGTERM);
  EXPECT_EQ(wait_exit(pid), 0);
}

}  // namespace
}  // namespace tolvarine::client::toolkit
