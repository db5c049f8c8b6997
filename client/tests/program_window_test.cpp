// The real program under Xvfb: its window, its pixels, its exit codes and
// what it saves when it closes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "program_rig.hpp"
#include "test_paths.hpp"
#include "window_viewer.hpp"

using namespace tolvarine::client::test;

TEST(ProgramWindow, OpensAt800x600TitledAndSavesWhenClosed) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  Sandbox box;
  fs::path score = box.root / "Etude.pdf";
  fs::copy_file(fs::path(TOLVARINE_SOURCE_DIR) / "render/tests/data/pages.pdf", score);
  fs::path notes = box.root / "notes.txt";
  std::ofstream(notes) << "x";
  pid_t pid = start(box, {notes.string(), score.string()}, box.root / "out.txt", box.root / "err.txt");
  std::string window = find_window("Etude.pdf - Tolvarine", pid);
  ASSERT_FALSE(window.empty()) << read_all(box.root / "err.txt");
  std::string geometry = run("xdotool getwindowgeometry " + window);
  EXPECT_NE(geometry.find("Geometry: 800x600"), std::string::npos) << geometry;
  // The first frames come when the machine gets to them.
  int w = 0, h = 0;
  std::map<std::uint32_t, int> colours;
  (void)poll_until([&] {
    colours = screenshot_colours(window, w, h);
    return colours.size() > 3;
  });
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  EXPECT_GT(colours.size(), 3u) << "the frame shows more than its clear colour";
  // FFmpeg is loaded when an audio note or a video first needs it: the
  // program starts without it.
  const std::string maps = read_all("/proc/" + std::to_string(pid) + "/maps");
  for (const char* library : {"libavcodec", "libavformat", "libavutil", "libswscale"})
    EXPECT_EQ(maps.find(library), std::string::npos) << library << " is mapped at the start";

  // A second start with a file hands it over and ends with 0.
  EXPECT_EQ(wait_exit(start(box, {score.string()}, box.root / "out2.txt", box.root / "err2.txt")), 0);

  ::kill(pid, SIGTERM);
  EXPECT_EQ(wait_exit(pid), 0);
  std::string out = read_all(box.root / "out.txt");
  EXPECT_TRUE(
      out.starts_with("[Quillomet] Launching Desktop App window with OpenGL backend...\n"
                      "[Quillomet] GUI application state initialized. Rendering window...\n"))
      << out;
  std::string settings = read_all(box.root / "cfg/quillomet/history.json");
  EXPECT_NE(settings.find(score.string()), std::string::npos) << "closing saved the settings";
  EXPECT_NE(read_all(box.root / "state/quillomet/Tolvarine/imgui.ini").find("[Tolvarine][Memory]"), std::string::npos);
}

TEST(ProgramWindow, ExitCodesWithoutAWindow) {
  Sandbox box;
  struct Case {
    std::map<std::string, std::string> env;
    int code;
    const char* stderr_start;
  };
  const Case cases[] = {
      {{{"ZELK_TEST_DRIVER", "cross_prod"}, {"ZELK_CROSS_DESKTOP_PASSWORD", "x"}},
       2,
       "[CROSS_TEST_FAILURE] config: set both"},
      {{{"DISPLAY", ":99999"}, {"WAYLAND_DISPLAY", ""}}, 1, "Error: "},
  };
  for (const auto& c : cases) {
    int code = wait_exit(start(box, {}, box.root / "o.txt", box.root / "e.txt", c.env));
    EXPECT_EQ(code, c.code);
    EXPECT_TRUE(read_all(box.root / "e.txt").starts_with(c.stderr_start)) << read_all(box.root / "e.txt");
  }
}

// A test configuration runs the scripted driver in the real program: it
// opens its copy of the score and shares it as a room, whose service is not
// there, and says so in its exit code, its streams and its report. With a
// display, the same run in a window.
TEST(ProgramWindow, ScriptedTestRunsAndReports) {
  Sandbox box;
  const std::string score = fs::path(TOLVARINE_SOURCE_DIR) / "render/tests/data/pages.pdf";
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string pdf;
    bool needs_display;
    const char* failure;
    const char* phase;
  };
  const Case cases[] = {
      {"headless by argument",
       {"--test-driver=cross_prod", "--headless"},
       score,
       false,
       "[CROSS_TEST_FAILURE] InitRoom: stuck for 10s at step 0",
       "InitRoom"},
      {"headless, a score that is not there",
       {"--test-driver=cross-prod", "--headless"},
       (box.root / "absent.pdf").string(),
       false,
       "[CROSS_TEST_FAILURE] Connecting: could not copy ",
       "Connecting"},
      {"in a window",
       {"--test-driver=cross_prod"},
       score,
       true,
       // Outside a headless test session a room address without TLS is refused.
       "[CROSS_TEST_FAILURE] InitRoom: sharing did not open a room",
       "InitRoom"},
  };
  for (const auto& c : cases) {
    if (c.needs_display && std::getenv("DISPLAY") == nullptr) continue;
    const fs::path report = box.root / "report.json";
    fs::remove(report);
    fs::create_directories(box.root / "tmp");
    // Nothing listens at the room's address: the run waits in InitRoom for
    // the connection until its phase's time is up, long enough for the
    // phases before it on a loaded machine (they took over two seconds).
    std::map<std::string, std::string> env = {{"CRDT_SERVER_URL", "ws://127.0.0.1:9"},
                                              {"ZELK_CROSS_PHASE_TIMEOUT_SECS", "10"},
                                              {"ZELK_CROSS_PDF", c.pdf},
                                              {"ZELK_CROSS_TEST_FILE", report.string()},
                                              {"TMPDIR", (box.root / "tmp").string()}};
    pid_t pid = start(box, c.args, box.root / "o.txt", box.root / "e.txt", env);
    int code = wait_exit(pid);
    std::string out = read_all(box.root / "o.txt"), err = read_all(box.root / "e.txt");
    EXPECT_EQ(code, 1) << c.what << "\n" << out << err;
    EXPECT_NE(err.find(c.failure), std::string::npos) << c.what << ": " << err;
    EXPECT_NE(out.find("[CROSS_TEST] "), std::string::npos) << c.what;
    if (!c.needs_display) {
      EXPECT_NE(out.find("[CROSS_TEST] headless desktop driver against ws://127.0.0.1:9"), std::string::npos) << out;
    }
    std::string written = read_all(report);
    EXPECT_NE(written.find("\"status\": \"failed\""), std::string::npos) << c.what << ": " << written;
    EXPECT_NE(written.find("\"phase\": \"" + std::string(c.phase) + "\""), std::string::npos) << written;
    EXPECT_NE(written.find("no credentials: signing nothing in"), std::string::npos) << written;
    // The run kept its settings in a folder of its own, not the user's.
    EXPECT_TRUE(fs::is_directory(box.root / "tmp" / ("quillomet_cross_" + std::to_string(pid)))) << c.what;
    EXPECT_FALSE(fs::exists(box.root / "cfg/quillomet/session.json")) << c.what;
  }
}

namespace {

// Settings under which the page is found as the white on the screen: no tip
// pill's white beside it, and no notation toolbar floating over it.
void show_the_page_alone(const Sandbox& box) {
  fs::create_directories(box.root / "cfg/quillomet");
  std::ofstream(box.root / "cfg/quillomet/history.json")
      << R"({"username": "ann", "items": [], "show_tip_bar": false, "tip_ledger_migrated": true,
             "show_notation_toolbar": false})";
}

// One of the reader's engraved scores copied into the sandbox as `name`
// and opened by the program on its command line: the copy, the program and
// its window (empty when none came).
struct OpenedScore {
  fs::path score;
  pid_t pid = 0;
  std::string window;
};
OpenedScore open_fixture(const Sandbox& box, const std::string& fixture, const std::string& name) {
  OpenedScore opened;
  opened.score = box.root / name;
  fs::copy_file(fs::path(TOLVARINE_SOURCE_DIR) / "score_reader/tests/data" / fixture, opened.score);
  opened.pid = start(box, {opened.score.string()}, box.root / "out.txt", box.root / "err.txt");
  opened.window = find_window(name + " - Tolvarine", opened.pid);
  return opened;
}

}  // namespace

// The first page of a LilyPond score, as the program shows it, against
// MuPDF's own drawing of that page at the width it is shown: the same ink in
// the same places, block by block, within what scaling changes.
TEST(ProgramWindow, ShowsTheFirstPageOfAScoreAsMuPdfDrawsIt) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  Sandbox box;
  show_the_page_alone(box);
  const auto [score, pid, window] = open_fixture(box, "ly_choir.pdf", "Choir.pdf");
  ASSERT_FALSE(window.empty()) << read_all(box.root / "err.txt");
  // The page: the white area, once its picture has ink in it.
  const Screenshot shot = still_screenshot(window, [](const Screenshot& s) { return white_area(s).is_page(); });
  const WhiteArea page = white_area(shot);
  const int left = page.left, top = page.top, right = page.right, bottom = page.bottom;
  ::kill(pid, SIGTERM);
  EXPECT_EQ(wait_exit(pid), 0);
  ASSERT_GT(right, left + 100) << "no page on screen";
  const int width = right - left + 1;
  fs::path drawn = box.root / "page.pgm";
  ASSERT_EQ(std::system(("mutool draw -q -F pgm -w " + std::to_string(width) + " -o " + drawn.string() + " " +
                         score.string() + " 1")
                            .c_str()),
            0);
  std::string pgm = read_all(drawn);
  int pw = 0, ph = 0, max = 0, header = 0;
  ASSERT_EQ(std::sscanf(pgm.c_str(), "P5 %d %d %d%n", &pw, &ph, &max, &header), 3);
  ++header;  // the one white-space byte after the header
  ASSERT_EQ(pw, width);
  // Ink in 8 by 8 blocks over the part of the page on screen.
  const int rows = std::min(ph, bottom - top + 1);
  constexpr int kBlock = 8;
  int blocks = 0, inked = 0, far_off = 0;
  for (int by = 0; by + kBlock <= rows; by += kBlock)
    for (int bx = 0; bx + kBlock <= width; bx += kBlock) {
      int ours = 0, theirs = 0;
      for (int y = by; y < by + kBlock; ++y)
        for (int x = bx; x < bx + kBlock; ++x) {
          ours += 255 - grey(shot.at(left + x, top + y));
          theirs += 255 - std::uint8_t(pgm[static_cast<std::size_t>(header) + static_cast<std::size_t>(y) * pw + x]);
        }
      ++blocks;
      inked += theirs > 0;
      far_off += std::abs(ours - theirs) > 64 * 40;  // 40 grey levels on average over the block
    }
  EXPECT_GT(inked, 50);
  EXPECT_LT(far_off, blocks / 50) << far_off << " of " << blocks << " blocks differ";
}

// Opening a score through the File menu (the dialog answered by the test)
// and picking the pencil from the rail, as a person would with the pointer.
TEST(ProgramWindow, OpensAScoreFromTheFileMenuAndPicksThePencilFromTheRail) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  Sandbox box;
  fs::path score = box.root / "Violin.pdf";
  fs::copy_file(fs::path(TOLVARINE_SOURCE_DIR) / "score_reader/tests/data/ly_violin.pdf", score);
  pid_t pid = start(box, {}, box.root / "out.txt", box.root / "err.txt",
                    {{"TOLVARINE_OPEN_DIALOG_ANSWERS", score.string()}});
  std::string window = find_window("Tolvarine", pid);
  ASSERT_FALSE(window.empty()) << read_all(box.root / "err.txt");
  const Viewer viewer;
  ASSERT_TRUE(viewer.connected()) << "the display took no connection";
  auto click = [&](int x, int y) {
    run("xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) + " click 1");
  };
  // "File" at the left of the top row once the start's frames are done and
  // the home screen answers the pointer (its hover look drawn), then the
  // menu's first row once the popup is drawn under it and holds still.
  (void)settled(viewer, window);
  const Screenshot home = hover(viewer, window, 22, 12);
  click(22, 12);
  const Area first_row{12, 30, 128, 62};
  const bool popup = viewer
                         .shown(
                             window, [&](const Screenshot& s) { return changed_in(s, home, first_row) > 1000; },
                             Clock::now(), 120000ms)
                         .has_value();
  if (popup) {
    (void)settled(viewer, window, 200ms);
    click(70, 46);
  }
  const std::string titled = "xdotool search --all --pid " + std::to_string(pid) + " --name '^Violin.pdf - Tolvarine$'";
  const bool opened = popup && poll_until([&] { return !run(titled + " 2>/dev/null").empty(); });
  if (!opened) {
    ::kill(pid, SIGTERM);
    wait_exit(pid);
    FAIL() << (popup ? "the score did not open: " : "the File menu is not drawn: ") << read_all(box.root / "err.txt");
  }
  // The rail's second button is the pencil: with the guitar toolbar a new
  // user starts with, on a 600-point window, 13 buttons of 33 centred on the
  // board between the top row and the page controls put it at (28, 106).
  auto glowing = [](const Screenshot& shot) { return count_in(shot, {14, 92, 43, 120}, accent_glow); };
  // The title is the score's as it opens, before the frame that draws the
  // board (on a loaded machine a second or more later, the home screen and
  // its menu on the screen meanwhile): a click then is on the home screen,
  // where the rail is not. The pencil is clicked once its icon's accent
  // strokes are drawn and the picture has held still.
  const Screenshot board = still_screenshot(window, [&](const Screenshot& s) { return glowing(s) > 10; });
  if (glowing(board) <= 10) {
    ::kill(pid, SIGTERM);
    wait_exit(pid);
    FAIL() << "the rail with the pencil is not drawn";
  }
  EXPECT_LT(glowing(board), 200) << "only the icon's strokes before";
  click(28, 106);
  int after = 0;
  (void)poll_until([&] { return (after = glowing(screenshot(window))) >= 400; });
  EXPECT_GE(after, 400) << "the pencil's button glows once picked";
  ::kill(pid, SIGTERM);
  EXPECT_EQ(wait_exit(pid), 0);
}

// An 800 by 600 window on a score: the space kept above the first page for
// the chrome's rows, the board beside the page and the strip of the page
// controls show the board's own fill, never the window's dark clear colour.
TEST(ProgramWindow, TheBoardsFillStandsAroundTheFirstPage) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  Sandbox box;
  const auto [score, pid, window] = open_fixture(box, "ly_violin.pdf", "Violin.pdf");
  ASSERT_FALSE(window.empty()) << read_all(box.root / "err.txt");
  // The page's top: the first of 20 white rows down the window's middle
  // column; the page comes once its picture does.
  const auto top_of_page = [](const Screenshot& s) {
    for (int y = 30, run = 0; y < s.height; ++y) {
      run = grey(s.at(400, y)) >= 250 ? run + 1 : 0;
      if (run == 20) return y - 19;
    }
    return -1;
  };
  const Screenshot shot = still_screenshot(window, [&](const Screenshot& s) { return top_of_page(s) >= 0; });
  const int page_top = top_of_page(shot);
  ::kill(pid, SIGTERM);
  EXPECT_EQ(wait_exit(pid), 0);
  ASSERT_GT(page_top, 60) << "a page below the chrome's rows";
  // Sonata Gold's board fill, (232, 223, 208), right of the page and the
  // tip pill, above and beside the page, and between the page controls.
  const auto board = [](std::uint32_t px) {
    return std::abs(int((px >> 16) & 255) - 232) < 6 && std::abs(int((px >> 8) & 255) - 223) < 6 &&
           std::abs(int(px & 255) - 208) < 6;
  };
  int dark = 0, filled = 0, pixels = 0;
  const auto look = [&](int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        dark += grey(shot.at(x, y)) < 60;
        filled += board(shot.at(x, y));
        ++pixels;
      }
  };
  look(680, 30, 775, page_top - 2);
  look(680, page_top + 10, 775, 530);
  look(300, 550, 500, 598);
  EXPECT_EQ(dark, 0);
  EXPECT_GT(filled, pixels * 9 / 10);
}

// Ctrl held while the wheel turns once zooms the page in, as the top bar's
// tip says. The turn comes in a frame of its own, after the one Ctrl's
// press woke: the program still knows then that Ctrl is held.
TEST(ProgramWindow, CtrlAndTheWheelZoomThePage) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  Sandbox box;
  show_the_page_alone(box);
  const auto [score, pid, window] = open_fixture(box, "ly_violin.pdf", "Violin.pdf");
  ASSERT_FALSE(window.empty()) << read_all(box.root / "err.txt");
  const auto width_of = [](const Screenshot& s) {
    const WhiteArea a = white_area(s);
    return a.is_page() ? a.right - a.left + 1 : 0;
  };
  const int before = width_of(still_screenshot(window, [&](const Screenshot& s) { return width_of(s) > 0; }));
  // The pointer over the page (keys go to the window under it), and the
  // frames it woke done.
  run("xdotool mousemove --window " + window + " 400 300");
  (void)poll_until([&] { return waits_for_events(pid); });
  const long woken = sleeps(pid);
  run("xdotool keydown ctrl");
  const bool slept = poll_until([&] { return sleeps(pid) > woken && waits_for_events(pid); });
  run("xdotool click 4 keyup ctrl");
  int after = before;
  (void)poll_until([&] { return (after = width_of(screenshot(window))) > before + before / 20; });
  ::kill(pid, SIGTERM);
  EXPECT_EQ(wait_exit(pid), 0);
  ASSERT_GT(before, 100) << "no page on screen";
  EXPECT_TRUE(slept) << "the program did not wait for events with Ctrl held";
  EXPECT_GT(after, before + before / 20) << "the page stayed " << before << " wide";
}
