// What a frame finishes later reaches the real program's screen by itself:
// a page drawn again at a new zoom, the library's thumbnails, a card that
// takes its size a frame after its content, a search's match. After the
// action (xdotool, through the X server's test extension) the test waits
// until the window has held still, then moves the pointer on by one pixel
// and waits again: the move may change nothing, since everything it would
// have brought should have come without it. And a window left alone draws
// (almost) no frames at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../program_rig.hpp"
#include "../window_viewer.hpp"

namespace tolvarine::client::toolkit {
namespace {

using namespace tolvarine;
using namespace tolvarine::client::test;

// How long the window must hold still before it counts as settled: past
// the zoom's half second before its pages are drawn again and the drawing
// itself on a loaded machine with the sanitizers.
constexpr auto kStill = 2500ms;

// How many times the program's UI thread, the thread that draws its frames,
// has gone to sleep of its own accord so far: each wait for its events that
// blocked, each lock it waited for (the kernel's voluntary context switches).
long ui_thread_sleeps(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/status");
  std::string key;
  while (in >> key) {
    if (key == "voluntary_ctxt_switches:") {
      long n = -1;
      in >> n;
      return n;
    }
    in.ignore(1 << 16, '\n');
  }
  return -1;
}

// Whether the program's UI thread waits for the window's events with no
// frame due soon: a window that sleeps so has drawn every frame it asked
// for (the settle's, a card's fitting, each a frame's time after the last)
// and draws no other until something wakes it or a far timer comes. The
// thread's system call as the kernel tells it: poll (7) with no timeout or
// one of at least a quarter of a second.
bool sleeps_until_woken(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/syscall");
  long call = -1;
  std::string fds, count, timeout;
  if (!(in >> call >> fds >> count >> timeout) || call != 7) return false;
  const auto ms = static_cast<std::int32_t>(std::stoull(timeout, nullptr, 16) & 0xFFFFFFFFULL);
  return ms < 0 || ms >= 250;
}

class SettledScreenWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
    ASSERT_TRUE(viewer_.connected()) << "the display took no connection";
  }
  void TearDown() override {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      EXPECT_EQ(wait_exit(pid_), 0);
    }
  }

  // The program on a copy of the engraved score `from` named `name`, with
  // these settings (none: a new user's), once its window shows the page.
  void open_score(const std::string& from, const std::string& name, const std::string& settings) {
    const fs::path score = box_.root / name;
    fs::copy_file(fs::path(TOLVARINE_SOURCE_DIR) / "score_reader/tests/data" / from, score);
    if (!settings.empty()) std::ofstream(box_.root / "cfg/quillomet/history.json") << settings;
    if (first_start_) fs::remove(box_.root / "cfg/quillomet/history.json");
    pid_ = start(box_, {score.string()}, box_.root / "out.txt", box_.root / "err.txt", env_);
    window_ = find_window(name + " - Tolvarine", pid_);
    ASSERT_FALSE(window_.empty()) << read_all(box_.root / "err.txt");
    if (first_start_) return;  // the question stands over the page
    ASSERT_TRUE(
        viewer_
            .shown(
                window_, [](const Screenshot& shot) { return white_area(shot).is_page(); }, Clock::now(), 60000ms)
            .has_value())
        << "no page on the screen";
  }
  void rest_pointer(int x, int y) {
    x_ = x;
    y_ = y;
    xdo("mousemove --window " + window_ + " " + std::to_string(x_) + " " + std::to_string(y_));
  }
  // Once the window has held still: the pixels that a further move of the
  // pointer by one pixel changes. What the action started should all be on
  // the screen by then.
  // With `beside_the_pointer` the pixels next to the pointer are left out:
  // a tool's own cursor, drawn there, follows it.
  int changed_by_a_move(std::chrono::milliseconds still = kStill, bool beside_the_pointer = false) {
    Screenshot before = settled(viewer_, window_, still);
    // A picture held still for a while does not tell, on a loaded machine,
    // that the frames the action asked for are drawn: the UI thread may not
    // have run to draw the next yet. The picture is taken again once it
    // sleeps with no frame due.
    EXPECT_TRUE(poll_until([&] { return sleeps_until_woken(pid_); })) << "the window goes on drawing by itself";
    before = settled(viewer_, window_, 300ms);
    last_ = before;
    x_ += 1;
    xdo("mousemove --window " + window_ + " " + std::to_string(x_) + " " + std::to_string(y_));
    const Screenshot after = settled(viewer_, window_, still);
    if (after.pixels.empty() || before.pixels.empty()) return -1;
    int changed = changed_in(after, before, {0, 0, after.width, after.height});
    if (beside_the_pointer) changed -= changed_in(after, before, {x_ - 12, y_ - 12, x_ + 40, y_ + 40});
    // The two pictures of a change, to look at.
    if (changed != 0) {
      const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
      const fs::path stem = fs::temp_directory_path() / ("settled-" + name + "-" + std::to_string(++checks_));
      write_ppm(stem.string() + "-before.ppm", before);
      write_ppm(stem.string() + "-after.ppm", after);
      std::printf("%d pixels changed by the move: %s-{before,after}.ppm\n", changed, stem.c_str());
    }
    return changed;
  }
  static void write_ppm(const std::string& path, const Screenshot& shot) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << shot.width << " " << shot.height << "\n255\n";
    for (std::uint32_t px : shot.pixels) out << char(px >> 16) << char(px >> 8) << char(px);
  }
  void key(const std::string& keys) { xdo("key --window " + window_ + " " + keys); }
  void click(int x, int y) {
    rest_pointer(x, y);
    xdo("click 1");
  }

  // A step of the road on a window that sleeps until it is woken (no bound
  // on its wait): after the input, what the step brings is on the screen
  // with no further event, and once the window holds still a moved pointer
  // brings nothing more but for the tool's cursor beside it. It returns the picture before the input; without
  // `then_a_move` the move is left out (what the step shows goes again by
  // itself).
  Screenshot expect_step(const char* what, const std::function<void()>& input,
                         const std::function<bool(const Screenshot& now, const Screenshot& before)>& brought,
                         bool then_a_move = true) {
    SCOPED_TRACE(what);
    const Screenshot before = settled(viewer_, window_, 300ms);
    input();
    EXPECT_TRUE(viewer_.shown(
        window_, [&](const Screenshot& s) { return brought(s, before); }, Clock::now(), 60000ms))
        << "not on the screen without another event";
    if (then_a_move) {
      EXPECT_EQ(changed_by_a_move(kStill, true), 0);
    }
    return before;
  }

  Viewer viewer_;
  Sandbox box_;
  // The program's environment, and whether it starts as on a first start
  // (no settings: the instrument question is asked).
  std::map<std::string, std::string> env_;
  bool first_start_ = false;
  pid_t pid_ = -1;
  std::string window_;
  int x_ = 0, y_ = 0;
  int checks_ = 0;
  Screenshot last_;
};

// A settings file of a user who knows the program: no tips, no notation
// toolbar over the page.
constexpr const char* kQuietUser =
    R"({"username": "ann", "items": [], "hosted_migrated": true, "tip_ledger_migrated": true,
        "show_tip_bar": false, "show_notation_toolbar": false})";

// Zoom in, out and back by the keys: once the zoom has settled the page is
// drawn again at its new scale, sharp, with no further event.
TEST_F(SettledScreenWindow, AZoomedPageIsDrawnSharpWithoutAnotherEvent) {
  ASSERT_NO_FATAL_FAILURE(open_score("ly_violin.pdf", "Violin.pdf", kQuietUser));
  // The board's margin left of the page, where nothing follows the pointer.
  rest_pointer(60, 300);
  EXPECT_EQ(changed_by_a_move(), 0) << "the opened page";
  for (const char* zoom : {"ctrl+equal", "ctrl+equal", "ctrl+minus", "ctrl+0"}) {
    const Screenshot before = settled(viewer_, window_, 500ms);
    key(zoom);
    EXPECT_EQ(changed_by_a_move(), 0) << zoom;
    EXPECT_GT(changed_in(last_, before, {0, 0, last_.width, last_.height}), 1000) << zoom << " changed the page";
  }
}

// A highlighter stroke after the pen: the tool card takes the highlighter's
// row and the tip bar its next tip, each sized to its content a frame after
// the content changed; those frames come without another event.
TEST_F(SettledScreenWindow, CardsThatSizeThemselvesAreDrawnAtTheirSize) {
  // A new user's board: the tip bar and the notation toolbar are shown.
  ASSERT_NO_FATAL_FAILURE(open_score("ly_violin.pdf", "Violin.pdf", ""));
  // The board right of the page, where nothing follows the pointer.
  rest_pointer(730, 450);
  EXPECT_EQ(changed_by_a_move(1000ms), 0) << "the opened score";
  // The rail's pen, then its highlighter, each with a stroke on the page.
  const struct {
    const char* tool;
    int rail_y, stroke_y;
  } tools[] = {{"pen", 105, 400}, {"highlighter", 140, 450}};
  for (const auto& t : tools) {
    click(28, t.rail_y);
    rest_pointer(730, 450);
    EXPECT_EQ(changed_by_a_move(1000ms), 0) << t.tool << " picked";
    rest_pointer(300, t.stroke_y);
    xdo("mousedown 1");
    for (int i = 1; i <= 12; ++i)
      xdo("mousemove --window " + window_ + " " + std::to_string(300 + i * 12) + " " + std::to_string(t.stroke_y));
    xdo("mouseup 1");
    rest_pointer(730, 450);
    EXPECT_EQ(changed_by_a_move(1000ms), 0) << t.tool << " stroke";
  }
}

// The rows of the File menu as drawn: the separators' heights and the rows
// of text between them, each with whether a shortcut stands at its right.
struct MenuRow {
  int y = 0;
  bool shortcut = false;
};
std::vector<std::vector<MenuRow>> menu_sections(const Screenshot& shot, int left, int right) {
  const std::uint32_t background = shot.at(left - 10, 60);
  std::vector<std::vector<MenuRow>> sections(1);
  int ink_from = -1;
  bool shortcut = false;
  for (int y = 30; y < shot.height; ++y) {
    bool line = true, ink = false, ink_right = false;
    const std::uint32_t first = shot.at(left, y);
    for (int x = left; x < right; ++x) {
      line = line && shot.at(x, y) == first;
      const bool dark = grey(shot.at(x, y)) < 150;
      ink = ink || (dark && x < left + (right - left) * 2 / 3);
      ink_right = ink_right || (dark && x >= left + (right - left) * 2 / 3);
    }
    if (line && first != background) {
      sections.emplace_back();
      continue;
    }
    if ((ink || ink_right) && ink_from < 0) ink_from = y, shortcut = false;
    shortcut = shortcut || ink_right;
    if (!ink && !ink_right && ink_from >= 0) {
      sections.back().push_back({(ink_from + y) / 2, shortcut});
      ink_from = -1;
    }
  }
  return sections;
}

// File > Score Library over an open score: the recent scores' first pages
// come from the thumbnail worker after the library is drawn, and are drawn
// as they arrive, with no further event.
TEST_F(SettledScreenWindow, TheLibraryOverAScoreShowsItsThumbnailsWithoutAnotherEvent) {
  ASSERT_NO_FATAL_FAILURE(open_score("ly_violin.pdf", "Violin.pdf", kQuietUser));
  rest_pointer(730, 450);
  (void)settled(viewer_, window_, 1000ms);
  // The File menu; its row "Score Library" is the first without a shortcut
  // after the second separator (the one below the exports).
  click(22, 12);
  const Screenshot menu = settled(viewer_, window_, 500ms);
  const auto sections = menu_sections(menu, 40, 290);
  ASSERT_GE(sections.size(), 3u) << "the menu's separators";
  const MenuRow* library = nullptr;
  for (const MenuRow& row : sections[2])
    if (!row.shortcut) {
      library = &row;
      break;
    }
  ASSERT_NE(library, nullptr);
  click(80, library->y);
  // The library's empty panel below the recent scores.
  rest_pointer(400, 470);
  EXPECT_EQ(changed_by_a_move(), 0) << "the library over the score";
  // The score's own card holds its first page: the staff's ink inside the
  // picture's white, not a plain placeholder.
  const Area picture{24, 138, 135, 286};
  EXPECT_GT(count_in(last_, picture, [](std::uint32_t px) { return grey(px) < 120; }), 100) << "the thumbnail is drawn";
}

// A search's current match pulses on the page as soon as the search has
// answered, without another event: its red comes and goes by itself.
TEST_F(SettledScreenWindow, TheSearchesCurrentMatchPulsesWithoutAnotherEvent) {
  ASSERT_NO_FATAL_FAILURE(open_score("long/ms_long.pdf", "Long.pdf", kQuietUser));
  rest_pointer(780, 300);
  (void)settled(viewer_, window_, 1000ms);
  key("ctrl+f");
  (void)settled(viewer_, window_, 500ms);
  xdo("type --window " + window_ + " 33");
  key("Return");
  // The match's red over the page: how far red stands above green where
  // green and blue are alike (the accent's orange has more green than blue).
  const auto reddish = [](std::uint32_t px) {
    const int r = (px >> 16) & 255, g = (px >> 8) & 255, b = px & 255;
    return r > g && std::abs(g - b) < 12;
  };
  const auto redness = [&](const Screenshot& s) {
    long sum = 0;
    for (std::uint32_t px : s.pixels)
      if (reddish(px)) sum += static_cast<long>((px >> 16) & 255) - static_cast<long>((px >> 8) & 255);
    return sum;
  };
  ASSERT_TRUE(viewer_.shown(
      window_, [&](const Screenshot& s) { return redness(s) > 2000; }, Clock::now(), 30000ms))
      << "the current match is drawn";
  // Once all else holds still (the board scrolled to the match, the panel
  // drawn; a caret's blink lasts longer than this): the pixels red in
  // either of two pictures in a row are the match's, and are left out.
  (void)settled(viewer_, window_, 600ms, reddish);
  // Looked at again and again for a while: it changes while nothing is
  // sent to the program.
  std::vector<long> seen;
  const auto until = Clock::now() + 1500ms;
  while (Clock::now() < until) {
    const long n = redness(viewer_.grab(window_));
    if (std::find(seen.begin(), seen.end(), n) == seen.end()) seen.push_back(n);
    std::this_thread::sleep_for(20ms);
  }
  EXPECT_GE(seen.size(), 3u) << "the match pulses";
}

// The window sleeps until it is woken: a result that waits for another
// event is never drawn.
const std::map<std::string, std::string> kIdleUntilWoken{{"TOLVARINE_IDLE_UNTIL_WOKEN", "1"}};

// The page's white in an area: how much of it shows undimmed.
int page_white_in(const Screenshot& s, Area a) {
  return count_in(s, a, [](std::uint32_t px) { return grey(px) >= 250; });
}

// A first start with a score on the command line: the instrument question
// over the score, then "Skip for now" leaves the score in front, drawn
// whole and settled, with no further event.
TEST_F(SettledScreenWindow, AFirstStartWithAScoreSkipsToTheScoreWithoutAnotherEvent) {
  env_ = kIdleUntilWoken;
  first_start_ = true;
  ASSERT_NO_FATAL_FAILURE(open_score("ly_violin.pdf", "Violin.pdf", ""));
  // The page below the question's card, dimmed while it is asked.
  const Area below{300, 470, 500, 520};
  ASSERT_TRUE(viewer_.shown(
      window_,
      [&](const Screenshot& s) { return count_in(s, below, [](std::uint32_t px) { return grey(px) < 130; }) > 9000; },
      Clock::now(), 60000ms))
      << "the question is asked over the score";
  // "Skip for now", once the card has taken its place: the window has
  // drawn the frames it asked for and sleeps. The button's hover is then
  // the only change the pointer brings, and the click comes once the
  // frames it asked for are drawn too. A loaded machine is slow over the
  // first frames, a still picture for a while does not tell that.
  ASSERT_TRUE(poll_until([&] { return sleeps_until_woken(pid_); })) << "the window goes on drawing by itself";
  (void)hover(viewer_, window_, 399, 421);
  ASSERT_TRUE(poll_until([&] { return sleeps_until_woken(pid_); })) << "the window goes on drawing by itself";
  x_ = 399;
  y_ = 421;
  expect_step(
      "Skip for now", [&] { xdo("click 1"); },
      [&](const Screenshot& s, const Screenshot&) { return page_white_in(s, below) > 9000; });
}

// The rest of the main road on one score, a new user's board (the tip bar
// and the notation toolbar shown) in an 800 by 600 window that sleeps until
// woken: each step's result is on the screen with no further event, and a
// moved pointer brings nothing more.
TEST_F(SettledScreenWindow, TheMainRoadsStepsAreDrawnWithoutAnotherEvent) {
  env_ = kIdleUntilWoken;
  const fs::path exported = box_.root / "Long (annotated).pdf";
  env_["TOLVARINE_SAVE_DIALOG_ANSWERS"] = exported.string();
  ASSERT_NO_FATAL_FAILURE(open_score("long/ly_long.pdf", "Long.pdf", ""));
  const Area card{58, 30, 420, 110};    // the tool card at the board's top left
  const Area board{120, 40, 790, 530};  // the board right of the notation toolbar
  const Area whole{0, 0, 800, 600};
  const auto changed = [](Area a, int more_than) {
    return
        [a, more_than](const Screenshot& s, const Screenshot& before) { return changed_in(s, before, a) > more_than; };
  };
  rest_pointer(730, 450);
  (void)settled(viewer_, window_, 1000ms);
  // The notation toolbar's third sign (the sharp), then a click on the page
  // between two systems: the sign is stamped and the tool is put down.
  expect_step(
      "a sign picked from the notation toolbar", [&] { click(77, 192); }, changed(card, 500));
  expect_step(
      "the sign stamped on the page",
      [&] {
        rest_pointer(450, 235);
        xdo("click 1");
      },
      changed(card, 500));
  // A comment left with the rail's Comment tool, then the mover's tap on
  // its pin (the rail's buttons: Comment, then the mover).
  click(28, 245);
  rest_pointer(620, 235);
  const Screenshot page = settled(viewer_, window_, 300ms);
  xdo("click 1");
  ASSERT_TRUE(viewer_.shown(
      window_,
      [&](const Screenshot& s) {
        return changed_in(s, page, {560, 180, 800, 330}) > 2000;
      },
      Clock::now(), 60000ms))
      << "the comment's composer";
  xdo("type check");
  xdo("key Return");
  rest_pointer(730, 450);
  (void)settled(viewer_, window_, 500ms);
  click(28, 315);
  expect_step(
      "the mover taps the comment's pin", [&] { click(620, 235); }, changed(whole, 3000));
  xdo("key Escape");
  click(28, 315);
  rest_pointer(730, 450);
  // The zoom: the top bar's "+", two pages, Ctrl+0 there.
  expect_step(
      "the + button", [&] { click(711, 15); }, changed(board, 1000));
  rest_pointer(730, 450);
  expect_step(
      "two pages", [&] { key("ctrl+alt+2"); }, changed(board, 5000));
  expect_step(
      "Ctrl+0 in two pages", [&] { key("ctrl+0"); }, changed(board, 1000));
  // The File menu's rows: Export to PDF is the third of its second part,
  // Close Score the second of its third.
  const auto file_row = [&](std::size_t section, std::size_t row) {
    click(22, 12);
    const Screenshot menu = settled(viewer_, window_, 500ms);
    const auto sections = menu_sections(menu, 40, 290);
    ASSERT_GT(sections.size(), section);
    ASSERT_GT(sections[section].size(), row);
    click(200, sections[section][row].y);  // over the board once the menu is gone
  };
  // The export says where it wrote the file, for a few seconds: that line
  // goes again by itself, then a move brings nothing more.
  (void)expect_step(
      "File > Export to PDF", [&] { file_row(1, 2); },
      [&](const Screenshot& s, const Screenshot& before) {
        return fs::exists(exported) && changed_in(s, before, whole) > 200;
      },
      false);
  const Screenshot with_line = settled(viewer_, window_, 300ms);
  EXPECT_TRUE(viewer_.shown(
      window_, [&](const Screenshot& s) { return changed_in(s, with_line, whole) > 100; }, Clock::now(), 60000ms))
      << "the export's line goes again without another event";
  EXPECT_EQ(changed_by_a_move(kStill, true), 0) << "after the export";
  // The home screen's card of the score holds its first page: the staff's
  // ink, not a plain placeholder.
  const Area thumbnail{86, 370, 198, 520};
  expect_step(
      "File > Close Score", [&] { file_row(2, 1); },
      [&](const Screenshot& s, const Screenshot& before) {
        return changed_in(s, before, whole) > 50000 &&
               count_in(s, thumbnail, [](std::uint32_t px) { return grey(px) < 120; }) > 100;
      });
  expect_step(
      "the score reopened from its card", [&] { click(140, 445); },
      [&](const Screenshot& s, const Screenshot& before) {
        return changed_in(s, before, whole) > 50000 &&
               count_in(s, board, [](std::uint32_t px) { return grey(px) < 100; }) > 3000;
      });
}

// A window left alone with a score open sleeps: once it has drawn what its
// settling asked for, its UI thread waits for the window's events with no
// frame due, and over seconds of rest nothing but a rare timer wakes it. A
// window that goes on drawing wakes a frame's time after each frame (60 a
// second), one that polls wakes at its poll's pace. What the rest costs is
// measured by the window benchmark's processor time at rest.
TEST_F(SettledScreenWindow, AStillWindowDrawsNoFrames) {
  ASSERT_NO_FATAL_FAILURE(open_score("ly_violin.pdf", "Violin.pdf", kQuietUser));
  rest_pointer(730, 450);
  (void)settled(viewer_, window_, 1500ms);
  ASSERT_TRUE(poll_until([&] { return sleeps_until_woken(pid_); })) << "the window goes on drawing by itself";
  const long before = ui_thread_sleeps(pid_);
  std::this_thread::sleep_for(4s);  // what is watched: four seconds of rest
  const long woken = ui_thread_sleeps(pid_) - before;
  std::printf("UI thread: went to sleep %ld times in 4 s of rest\n", woken);
  EXPECT_TRUE(sleeps_until_woken(pid_)) << "the window is not asleep after its rest";
  EXPECT_LE(woken, 8) << "the UI thread wakes more than twice a second at rest";
}

}  // namespace
}  // namespace tolvarine::client::toolkit
