// The main road of drawing on a score in the real program under Xvfb, the
// way a user goes it: the pointer and the keys come from xdotool. Open a
// LilyPond score, pick the pen, draw three strokes, rule a straight line
// with the magic pen, type a text box, move one stroke, erase another, undo
// the erase, close; start again, open the score again, close, and read the
// annotation file beside it with the program's own loader. Closing is the
// program's Ctrl+Q. It runs on an X server of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "program_rig.hpp"
#include "test_paths.hpp"
#include "tolvarine/core/sidecar/file.hpp"
#include "window_viewer.hpp"

using namespace tolvarine;
using namespace tolvarine::client::test;

namespace tolvarine::client::tools {

namespace {

// The page on the screen: its left and top corner and its width in window
// pixels; its height follows from the page's size in points.
struct PageOnScreen {
  int left = 0, top = 0, width = 0;
  float aspect = 0;  // height over width
  int x(float nx) const { return left + static_cast<int>(nx * static_cast<float>(width)); }
  int y(float ny) const { return top + static_cast<int>(ny * static_cast<float>(width) * aspect); }
  float nx(int sx) const { return static_cast<float>(sx - left) / static_cast<float>(width); }
  float ny(int sy) const { return static_cast<float>(sy - top) / (static_cast<float>(width) * aspect); }
};

// An X server of the test's own, made the display of the programs and the
// commands it starts: no other window test's window lies over the program
// or takes its pointer and keys.
struct PrivateDisplay {
  pid_t server = -1;
  std::string name;
  std::string previous;
  PrivateDisplay() {
    if (const char* d = std::getenv("DISPLAY")) previous = d;
    // A display number of its own, tried until one takes connections.
    for (int n = 300 + ::getpid() % 400, tries = 0; tries < 5 && name.empty(); ++n, ++tries) {
      const std::string candidate = ":" + std::to_string(n);
      server = ::fork();
      if (server == 0) {
        std::freopen("/dev/null", "w", stderr);
        // Not reset when its last client leaves: the probe below is one, and
        // a server resetting as the program connects refuses it.
        ::execlp("Xvfb", "Xvfb", candidate.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset",
                 static_cast<char*>(nullptr));
        ::_exit(127);
      }
      ::setenv("DISPLAY", candidate.c_str(), 1);
      for (int i = 0; i < 50 && name.empty(); ++i) {
        std::this_thread::sleep_for(100ms);
        if (std::system("xdotool getmouselocation >/dev/null 2>&1") == 0) name = candidate;
      }
      if (name.empty()) stop();
    }
  }
  void stop() {
    if (server <= 0) return;
    ::kill(server, SIGTERM);
    ::waitpid(server, nullptr, 0);
    server = -1;
  }
  ~PrivateDisplay() {
    stop();
    if (!previous.empty()) ::setenv("DISPLAY", previous.c_str(), 1);
  }
};

// The white page, once its picture shows ink and it has stayed in place
// for a second (the window may still be settling into its size).
std::optional<PageOnScreen> find_page(const std::string& window, float aspect) {
  std::optional<PageOnScreen> last;
  int same = 0;
  for (const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
       std::chrono::steady_clock::now() < give_up;) {
    std::this_thread::sleep_for(200ms);
    const WhiteArea page = white_area(screenshot(window));
    if (!page.is_page()) continue;
    const PageOnScreen seen{page.left, page.top, page.right - page.left + 1, aspect};
    same = last && last->left == seen.left && last->top == seen.top && last->width == seen.width ? same + 1 : 0;
    if (same == 5) return seen;
    last = seen;
  }
  return std::nullopt;
}

// Input the way a user gives it, through the X server's test extension;
// each input that the next one needs taken is followed by a look at the
// window until it shows the program took it. The press, the moves and the
// release reach the program in the order sent, and a frame takes no move
// after a press, no release after a move and no key after a press or a
// release: only a state the next input needs is waited for.
struct User {
  const Viewer& viewer;
  std::string window;
  Area rail;  // left of the page: a tool chosen is drawn selected there
  // Far above what a loaded machine with the sanitizers takes to draw it.
  static constexpr auto kDrawn = 120000ms;

  // After a step that failed, the inputs that need it are not sent.
  void xdo(const std::string& args) const {
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_EQ(std::system(("xdotool " + args).c_str()), 0) << args;
  }
  // The input, then the window's change in `where` that shows it taken.
  void shown_in(const std::string& args, Area where, const char* what) const {
    if (::testing::Test::HasFatalFailure()) return;
    const Screenshot before = viewer.grab(window);
    xdo(args);
    ASSERT_TRUE(viewer.shown(
        window, [&](const Screenshot& s) { return changed_in(s, before, where) > 0; }, Clock::now(), kDrawn))
        << what << " is not drawn after " << args;
  }
  std::string at(int x, int y) const {
    return "mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y);
  }
  void move(int x, int y) const { xdo(at(x, y)); }
  void key(const std::string& keys) const { xdo("key " + keys); }
  // A tool's key, until the rail draws the tool's button selected.
  void tool(const std::string& keys) const { shown_in("key " + keys, rail, "the tool chosen"); }
  // A drag whose every move is drawn (the stroke's ink between the last
  // point and this one) before the next: a stroke keeps a sample for each. A rest at the end holds the pointer still
  // for that long after the last move was drawn, on the program's own clock.
  void drag(int x0, int y0, int x1, int y1, std::chrono::milliseconds rest_at_end = 0ms) const {
    xdo(at(x0, y0) + " mousedown 1");
    constexpr int kSteps = 12;
    for (int i = 1, px = x0, py = y0; i <= kSteps; ++i) {
      const int x = x0 + (x1 - x0) * i / kSteps, y = y0 + (y1 - y0) * i / kSteps;
      shown_in(at(x, y), {std::min(px, x) - 6, std::min(py, y) - 6, std::max(px, x) + 7, std::max(py, y) + 7},
               "the drag's move");
      px = x, py = y;
    }
    std::this_thread::sleep_for(rest_at_end);
    xdo("mouseup 1");
  }
  // A drag that only needs where it starts and ends (the mover's): sent
  // at once, the press, the moves and the release are taken in order.
  void drag_at_once(int x0, int y0, int x1, int y1) const {
    std::string moves;
    constexpr int kSteps = 12;
    for (int i = 1; i <= kSteps; ++i) moves += " " + at(x0 + (x1 - x0) * i / kSteps, y0 + (y1 - y0) * i / kSteps);
    xdo(at(x0, y0) + " mousedown 1" + moves + " mouseup 1");
  }
  void click(int x, int y, const char* what) const {
    shown_in(at(x, y) + " click 1", {x - 40, y - 40, x + 40, y + 40}, what);
  }
};

// With TOLVARINE_KEEP_SCREENSHOTS set, the window as it is now, kept in the
// temporary folder as "main-road-<step>.ppm".
void keep_screenshot(const std::string& window, const std::string& step) {
  if (std::getenv("TOLVARINE_KEEP_SCREENSHOTS") == nullptr) return;
  const Screenshot shot = screenshot(window);
  std::ofstream out(fs::temp_directory_path() / ("main-road-" + step + ".ppm"), std::ios::binary);
  out << "P6 " << shot.width << " " << shot.height << " 255\n";
  for (std::uint32_t px : shot.pixels) out << char(px >> 16) << char(px >> 8) << char(px);
}

// The program's exit code once it ends by itself within the time; -1 (and
// the program ended) when it does not.
int exit_within(pid_t pid, std::chrono::seconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (std::chrono::steady_clock::now() < until) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(100ms);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return -1;
}

}  // namespace

TEST(MainRoadWindow, DrawTypeMoveEraseUndoCloseAndReopen) {
  if (std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null") != 0)
    GTEST_SKIP() << "no Xvfb or xdotool";
  const PrivateDisplay display;
  ASSERT_FALSE(display.name.empty()) << "the test's own X server did not start";
  Sandbox box;
  fs::create_directories(box.root / "cfg/quillomet");
  // The page is found as the white on the screen: no tip pill's white beside
  // it, and no notation toolbar floating over the page the test draws on.
  std::ofstream(box.root / "cfg/quillomet/history.json")
      << R"({"username": "ann", "items": [], "show_tip_bar": false, "tip_ledger_migrated": true,
             "show_notation_toolbar": false})";
  const fs::path score = box.root / "Etude.pdf";
  fs::copy_file(fs::path(TOLVARINE_SOURCE_DIR) / "score_reader/tests/data/ly_violin.pdf", score);
  constexpr float kAspect = 595.28f / 419.53f;  // the A5 page of the fixture

  pid_t pid = start(box, {score.string()}, box.root / "out.txt", box.root / "err.txt");
  const std::string window = find_window("Etude.pdf - Tolvarine", pid);
  ASSERT_FALSE(window.empty()) << read_all(box.root / "err.txt");
  run("xdotool windowsize " + window + " 1000 1000");
  (void)poll_until([&] { return run("xdotool getwindowgeometry " + window).find("1000x1000") != std::string::npos; });
  const auto page = find_page(window, kAspect);
  ASSERT_TRUE(page) << "no page on screen";
  const Viewer viewer;
  ASSERT_TRUE(viewer.connected()) << "the display took no connection";
  const User user{viewer, window, {0, 0, page->left - 2, 1000}};
  user.move(page->x(0.5f), page->y(0.5f));

  // Three pencil strokes and a straight line ruled by the magic pen, which
  // snaps a stroke held still at its end (its hold is timed by the program
  // from the frame that drew the last move).
  keep_screenshot(window, "0-opened");
  user.tool("p");
  const float rows[] = {0.30f, 0.40f, 0.50f};
  for (float y : rows) user.drag(page->x(0.30f), page->y(y), page->x(0.60f), page->y(y + 0.02f));
  user.tool("w");
  user.drag(page->x(0.30f), page->y(0.60f), page->x(0.70f), page->y(0.60f), 900ms);
  // A text box: typed once the editor is drawn and holds still (it takes
  // the keys from its first frames on).
  user.tool("t");
  user.click(page->x(0.70f), page->y(0.20f), "the text box's editor");
  (void)settled(viewer, window, 300ms);
  keep_screenshot(window, "1-text-box");
  user.xdo("type Allegro");
  keep_screenshot(window, "2-typed");
  user.key("Return");
  // The first stroke moves up, the second is erased and comes back.
  user.tool("v");
  user.drag_at_once(page->x(0.45f), page->y(0.31f), page->x(0.45f), page->y(0.26f));
  user.tool("e");
  user.click(page->x(0.45f), page->y(0.41f), "the erased stroke");
  user.shown_in("key ctrl+z", {page->x(0.30f), page->y(0.40f) - 10, page->x(0.60f), page->y(0.42f) + 10},
                "the erased stroke back");
  keep_screenshot(window, "3-undone");
  user.key("ctrl+q");
  ASSERT_EQ(exit_within(pid, 30s), 0) << read_all(box.root / "err.txt");
  const fs::path notes = box.root / "Etude.zelk";
  ASSERT_TRUE(fs::exists(notes)) << "closing saved the annotations";

  // A new start opens the score with its marks and leaves them as they are.
  pid = start(box, {score.string()}, box.root / "out2.txt", box.root / "err2.txt");
  const std::string again = find_window("Etude.pdf - Tolvarine", pid);
  ASSERT_FALSE(again.empty()) << read_all(box.root / "err2.txt");
  ASSERT_TRUE(find_page(again, kAspect));
  const User returning{viewer, again, {}};
  returning.move(200, 200);
  returning.key("ctrl+q");
  ASSERT_EQ(exit_within(pid, 30s), 0) << read_all(box.root / "err2.txt");

  auto saved = core::read_sidecar_file(notes);
  ASSERT_TRUE(saved);
  std::size_t records = 0;
#define TOLVARINE_X(Kind, Record, record_name, collection, ...) records += saved->collection.size();
  TOLVARINE_ANNOTATION_KINDS(TOLVARINE_X)
#undef TOLVARINE_X
  EXPECT_EQ(records, 5u) << "four strokes and a text box, nothing else";
  ASSERT_EQ(saved->strokes.size(), 4u);
  struct Seen {
    float x, y;
    std::size_t points;
  };
  std::vector<Seen> seen;
  for (const auto& [id, s] : saved->strokes) {
    EXPECT_EQ(s.author, "ann");
    EXPECT_EQ(s.page_index, 0);
    ASSERT_FALSE(s.points.empty());
    seen.push_back({s.points.front().x, s.points.front().y, s.points.size()});
  }
  std::sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) { return a.y < b.y; });
  // Where the pointer went, on the page as found on the screen: within a
  // few pixels of where the program saw it.
  constexpr float kNear = 0.025f;
  const auto at = [&](float nx, float ny) { return std::pair{page->nx(page->x(nx)), page->ny(page->y(ny))}; };
  const float moved = at(0, 0.26f).second - at(0, 0.31f).second;
  const float expected_y[] = {at(0, 0.30f).second + moved, at(0, 0.40f).second, at(0, 0.50f).second,
                              at(0, 0.60f).second};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(seen[i].y, expected_y[i], kNear);
    EXPECT_NEAR(seen[i].x, at(0.30f, 0).first, kNear);
  }
  for (std::size_t i = 0; i < 3; ++i) EXPECT_GT(seen[i].points, 3u) << "a drawn stroke keeps its samples";
  EXPECT_EQ(seen[3].points, 2u) << "the held stroke became a straight line";
  ASSERT_EQ(saved->texts.size(), 1u);
  const core::TextData& text = saved->texts.begin()->second;
  EXPECT_EQ(text.text, "Allegro");
  EXPECT_EQ(text.author, "ann");
  EXPECT_NEAR(text.pos.x, at(0.70f, 0).first, kNear);
  EXPECT_NEAR(text.pos.y, at(0, 0.20f).second, kNear);
}

}  // namespace tolvarine::client::tools
