// The program as a user starts it, side by side with MuPDF's own viewer
// (mupdf-gl, Debian's mupdf package) on the same X display and the same
// files: the time from the start of the process to a still screen with the
// page drawn (a user's first start, and a later one with what the first
// kept), the memory each holds of its own (its anonymous pages: not the
// libraries it maps) with no score and with a 100-page score through zoom and
// far jumps, and the time a far jump at 299 % takes to a still screen. Each
// figure is the median of runs that alternate between the two programs.
// Beside them, the program alone: the time from a click, a key or another
// room member's mark to the first picture that shows it (the tests prove
// that such a change is drawn without a further event; this is how soon).
//
// Run it on a display of its own, e.g.
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/bench_program_window_bench
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Xlib's macro None would rename the project's enumerators of that name;
// nothing here uses it.
#undef None

#include "room/peers.hpp"
#include "rooms/room_teacher.hpp"
#include "tolvarine/core/records/compact_codec.hpp"
#include "tolvarine/core/records/ink.hpp"
#include "tolvarine/render/pages/page_copy.hpp"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

extern "C" char** environ;

namespace {

const fs::path kEngraved = fs::path(TOLVARINE_SOURCE_DIR) / "score_reader/tests/data";

double ms_between(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

std::vector<std::uint8_t> read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The screen of the display, read whole through shared memory: a change is
// any pixel unlike the last look.
class ScreenWatch {
 public:
  ScreenWatch() {
    display_ = XOpenDisplay(nullptr);
    if (!display_ || !XShmQueryExtension(display_)) return;
    const int screen = DefaultScreen(display_);
    root_ = RootWindow(display_, screen);
    width_ = DisplayWidth(display_, screen);
    height_ = DisplayHeight(display_, screen);
    image_ = XShmCreateImage(display_, DefaultVisual(display_, screen),
                             static_cast<unsigned>(DefaultDepth(display_, screen)), ZPixmap, nullptr, &shm_,
                             static_cast<unsigned>(width_), static_cast<unsigned>(height_));
    if (!image_) return;
    shm_.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image_->bytes_per_line) * image_->height,
                        IPC_CREAT | 0600);
    shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
    shm_.readOnly = False;
    XShmAttach(display_, &shm_);
    XSync(display_, False);
    shmctl(shm_.shmid, IPC_RMID, nullptr);
    ok_ = true;
  }
  ~ScreenWatch() {
    if (ok_) {
      XShmDetach(display_, &shm_);
      shmdt(shm_.shmaddr);
      image_->data = nullptr;
      XDestroyImage(image_);
    }
    if (display_) XCloseDisplay(display_);
  }
  ScreenWatch(const ScreenWatch&) = delete;
  ScreenWatch& operator=(const ScreenWatch&) = delete;
  bool ok() const { return ok_; }
  Display* display() const { return display_; }

  // Whether the screen differs from the last look.
  bool changed() {
    XShmGetImage(display_, root_, image_, 0, 0, AllPlanes);
    const std::size_t bytes = static_cast<std::size_t>(image_->bytes_per_line) * image_->height;
    const bool differs = last_.size() != bytes || std::memcmp(last_.data(), image_->data, bytes) != 0;
    if (differs) last_.assign(image_->data, image_->data + bytes);
    return differs;
  }

  // Looks every 2 ms until nothing changed for `settle`: the time of the
  // last change, or none when nothing changed before `limit`. The changes
  // count from a fresh look, or from the last look taken (`since_last_look`),
  // for a change that may be drawn before the call: a window that answers a
  // key before the program that typed it has ended.
  std::optional<Clock::time_point> last_change(std::chrono::milliseconds settle, std::chrono::seconds limit,
                                               bool since_last_look = false) {
    const auto start = Clock::now();
    std::optional<Clock::time_point> last;
    if (!since_last_look) (void)changed();
    for (;;) {
      std::this_thread::sleep_for(2ms);
      const auto now = Clock::now();
      if (changed()) last = now;
      if (last && now - *last >= settle) return last;
      if (now - start >= limit) return last;
    }
  }

  // Looks every 2 ms until the screen differs from the last look: the time
  // of that look, or none before `limit`. Called with a look taken just
  // before an input, it finds the first picture that answers the input.
  std::optional<Clock::time_point> next_change(std::chrono::seconds limit) {
    const auto start = Clock::now();
    for (;;) {
      const auto now = Clock::now();
      if (changed()) return now;
      if (now - start >= limit) return std::nullopt;
      std::this_thread::sleep_for(2ms);
    }
  }

  // Dark pixels on the screen: the ink of a drawn page and the text beside it.
  std::size_t dark_pixels() {
    (void)changed();
    std::size_t dark = 0;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        const unsigned long p = XGetPixel(image_, x, y);
        if (((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255) < 150) ++dark;
      }
    return dark;
  }

 private:
  Display* display_ = nullptr;
  Window root_ = 0;
  int width_ = 0, height_ = 0;
  XImage* image_ = nullptr;
  XShmSegmentInfo shm_{};
  std::vector<char> last_;
  bool ok_ = false;
};

// Folders of a user of its own for each start of the program: its settings
// say the first start's questions were answered.
struct Sandbox {
  fs::path root;
  Sandbox() {
    static int count = 0;
    root = fs::temp_directory_path() /
           ("tolvarine-window-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
    fs::remove_all(root);
    fs::create_directories(root / "run");
    fs::permissions(root / "run", fs::perms::owner_all);
    fs::create_directories(root / "cfg/quillomet");
    std::ofstream(root / "cfg/quillomet/history.json")
        << R"({"username": "", "items": [], "hosted_migrated": true, "tip_ledger_migrated": true})";
  }
  ~Sandbox() { fs::remove_all(root); }
  std::vector<std::string> env() const {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
      const std::string_view v(*e);
      if (!v.starts_with("XDG_CONFIG_HOME=") && !v.starts_with("XDG_STATE_HOME=") &&
          !v.starts_with("XDG_RUNTIME_DIR=") && !v.starts_with("HOME="))
        out.emplace_back(v);
    }
    out.push_back("XDG_CONFIG_HOME=" + (root / "cfg").string());
    out.push_back("XDG_STATE_HOME=" + (root / "state").string());
    out.push_back("XDG_RUNTIME_DIR=" + (root / "run").string());
    out.push_back("HOME=" + root.string());
    return out;
  }
};

// A program started with its output thrown away, ended (and waited for) when
// it goes out of scope.
class Started {
 public:
  Started(std::vector<std::string> args, const std::vector<std::string>& env) {
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    env_ = env;
    for (auto& e : env_) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Started() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    for (int i = 0; i < 500; ++i) {
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return;
      std::this_thread::sleep_for(10ms);
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  Started(const Started&) = delete;
  Started& operator=(const Started&) = delete;
  pid_t pid() const { return pid_; }

  // The process's own memory in MB: its resident anonymous pages (the heap,
  // the textures of a software renderer), not the files it maps.
  double own_mb() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
    std::string key;
    while (in >> key) {
      if (key == "RssAnon:") {
        double kb = 0;
        in >> kb;
        return kb / 1024;
      }
      in.ignore(1 << 16, '\n');
    }
    return 0;
  }

 private:
  pid_t pid_ = 0;
  std::vector<std::string> env_;
};

// Keys typed on the display through XTest (xdotool), to the window under
// the pointer: over the program's page, or inside the viewer's window, which
// may be narrower than 400 pixels.
void keys(const std::string& what, const char* pointer = "400 300") {
  const std::string command = std::string("xdotool mousemove ") + pointer + " key --delay 30 " + what +
                              " >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "xdotool failed: %s\n", what.c_str());
}
void viewer_keys(const std::string& what) { keys(what, "100 100"); }

// A score of 100 engraved A4 pages (LilyPond choir and MuseScore pages), as
// the render benchmark makes it, in a file.
const fs::path& hundred_page_score() {
  static const fs::path path = [] {
    const auto choir = read_bytes(kEngraved / "ly_choir.pdf");
    const auto piece = read_bytes(kEngraved / "ms_piece.pdf");
    std::vector<std::uint64_t> more(49, 0);
    auto doubled = tolvarine::render::copy_pdf_pages(piece, choir, more, true);
    const auto& half = std::get<tolvarine::render::Copied>(*doubled).bytes;
    std::vector<std::uint64_t> all(50);
    for (std::uint64_t i = 0; i < 50; ++i) all[i] = i;
    auto whole = tolvarine::render::copy_pdf_pages(half, half, all, true);
    const auto& bytes = std::get<tolvarine::render::Copied>(*whole).bytes;
    fs::path out = fs::temp_directory_path() / ("tolvarine-bench-100-pages-" + std::to_string(::getpid()) + ".pdf");
    std::ofstream(out, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return out;
  }();
  return path;
}

// The viewer's resolution for the program's zoom: the program's 100 % is a
// point a pixel, the viewer's 72 dots an inch.
std::string viewer_resolution(double zoom) { return std::to_string(static_cast<int>(std::lround(72 * zoom))); }

constexpr auto kSettle = 1000ms;
constexpr auto kLimit = 30s;

// One start to a still screen: its time in ms, or a negative number when
// the screen never changed.
double start_to_still(ScreenWatch& watch, std::vector<std::string> args, const std::vector<std::string>& env) {
  // The screen as it is before the start: black once the last window closed.
  for (int i = 0; i < 100 && watch.changed(); ++i) std::this_thread::sleep_for(20ms);
  const auto start = Clock::now();
  Started program(std::move(args), env);
  const auto last = watch.last_change(kSettle, kLimit);
  return last ? ms_between(start, *last) : -1;
}

// The one look at the display for the whole run. A connection held from the
// first case to the last: an X server started without -noreset (xvfb-run's
// default) resets when its last client leaves, as it did between two cases
// when each held a look of its own, and the next case's look then found no
// display with shared memory.
ScreenWatch& screen_watch() {
  static ScreenWatch watch;
  return watch;
}

bool ready(benchmark::State& state, const ScreenWatch& watch) {
  if (!watch.ok()) {
    state.SkipWithError("no X display with shared memory (run under xvfb-run)");
    return false;
  }
  if (std::system("command -v mupdf-gl >/dev/null && command -v xdotool >/dev/null") != 0) {
    state.SkipWithError("mupdf-gl (Debian's mupdf) or xdotool is missing");
    return false;
  }
  return true;
}

// Start-up to a still screen: the program with a score (the LilyPond piano
// page, and the 100-page score) and with none, and the viewer with the same
// score. The program starts as a user's first start (state folders of its
// own, nothing kept) and as a later start (the folders a first, unmeasured
// start of the same build left, its kept font atlas among them), each beside
// a start of the viewer. The iteration time is the program's first start.
void BM_StartToStillScreen(benchmark::State& state) {
  ScreenWatch& watch = screen_watch();
  if (!ready(state, watch)) return;
  const int file = static_cast<int>(state.range(0));
  const fs::path score = file == 0 ? kEngraved / "ly_piano.pdf" : hundred_page_score();
  const Sandbox kept;
  (void)start_to_still(watch, {TOLVARINE_PROGRAM, score.string()}, kept.env());
  std::vector<double> program, later, empty, viewer;
  for (auto _ : state) {
    {
      Sandbox box;
      program.push_back(start_to_still(watch, {TOLVARINE_PROGRAM, score.string()}, box.env()));
    }
    {
      Sandbox box;
      viewer.push_back(start_to_still(watch, {"mupdf-gl", score.string()}, box.env()));
    }
    later.push_back(start_to_still(watch, {TOLVARINE_PROGRAM, score.string()}, kept.env()));
    {
      Sandbox box;
      viewer.push_back(start_to_still(watch, {"mupdf-gl", score.string()}, box.env()));
    }
    {
      Sandbox box;
      empty.push_back(start_to_still(watch, {TOLVARINE_PROGRAM}, box.env()));
    }
    state.SetIterationTime(program.back() / 1e3);
  }
  const double v = std::max(median(viewer), 1e-9);
  state.counters["program_ms"] = median(program);
  state.counters["later_program_ms"] = median(later);
  state.counters["empty_program_ms"] = median(empty);
  state.counters["viewer_ms"] = median(viewer);
  state.counters["program_per_viewer"] = median(program) / v;
  state.counters["later_per_viewer"] = median(later) / v;
  state.SetLabel(file == 0 ? "ly_piano.pdf" : "100 pages");
}
BENCHMARK(BM_StartToStillScreen)->Arg(0)->Arg(1)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The memory each holds of its own, and the time of a far jump at 299 %.
struct MemorySteps {
  double empty = 0;        // the program with no score
  double opened = 0;       // the 100-page score at 100 %
  double jumped = 0;       // after far jumps at 100 %
  double zoomed = 0;       // at 299 %
  double zoom_jumped = 0;  // after a far jump at 299 %
  double jump_ms = 0;      // that jump to a still screen
};

// The keys that type `number`, one a digit.
std::string digit_keys(const std::string& number) {
  std::string keys;
  for (char c : number) keys += std::string(1, c) + " ";
  return keys;
}

// A jump to page `page` with the page pill's field, which takes typing after
// a click on it (the window of 800 by 600 at the display's corner, the pill
// at its bottom left) and goes to each number as it is typed: the field
// opened and all but the last digit typed, then the last digit (the key
// that jumps), then Return to leave the field, with the pointer back over
// the page.
void program_type_page(const std::string& page) {
  const std::string command =
      "xdotool mousemove 54 561 mousedown 1 sleep 0.1 mouseup 1 sleep 0.3 key --delay 30 ctrl+a " +
      digit_keys(page.substr(0, page.size() - 1)) + "mousemove 400 300 >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "xdotool failed: type page %s\n", page.c_str());
}
void program_jump_key(const std::string& page) { keys(page.substr(page.size() - 1)); }
void program_jump(const std::string& page) {
  program_type_page(page);
  program_jump_key(page);
  keys("Return");
}

// The far jump at 299 %: the page typed, then its time from the key that
// jumps to a still screen, and the memory held after it.
template <class Type, class Jump>
void timed_jump(ScreenWatch& watch, const Started& app, Type type, Jump jump, MemorySteps& steps) {
  type();
  (void)watch.last_change(kSettle, kLimit);
  const auto start = Clock::now();
  jump();
  const auto last = watch.last_change(kSettle, kLimit, true);
  steps.jump_ms = last ? ms_between(start, *last) : -1;
  steps.zoom_jumped = app.own_mb();
}

// The far jump's page, from page 50: the score's first, unlike the pages
// about 50 (the viewer shows no page number, and those pages look the same).
constexpr const char* kFarPage = "1";

void BM_OwnMemoryOfAHundredPageScore(benchmark::State& state) {
  ScreenWatch& watch = screen_watch();
  if (!ready(state, watch)) return;
  const fs::path score = hundred_page_score();
  std::vector<MemorySteps> program, viewer;
  for (auto _ : state) {
    MemorySteps p, v;
    {
      Sandbox box;
      Started empty({TOLVARINE_PROGRAM}, box.env());
      (void)watch.last_change(kSettle, kLimit);
      p.empty = empty.own_mb();
    }
    {
      Sandbox box;
      Started app({TOLVARINE_PROGRAM, score.string()}, box.env());
      (void)watch.last_change(kSettle, kLimit);
      p.opened = app.own_mb();
      for (const char* page : {"100", "1", "50"}) {
        program_jump(page);
        (void)watch.last_change(kSettle, kLimit);
      }
      p.jumped = app.own_mb();
      keys("ctrl+0 ctrl+equal ctrl+equal ctrl+equal ctrl+equal ctrl+equal ctrl+equal");  // 100 %, then 299 %
      (void)watch.last_change(kSettle, kLimit);
      p.zoomed = app.own_mb();
      timed_jump(
          watch, app, [] { program_type_page(kFarPage); }, [] { program_jump_key(kFarPage); }, p);
      keys("Return");
    }
    {
      Sandbox box;
      Started app({"mupdf-gl", score.string()}, box.env());
      (void)watch.last_change(kSettle, kLimit);
      v.opened = app.own_mb();
      for (const char* page : {"100", "1", "50"}) {
        viewer_keys(digit_keys(page) + "g");
        (void)watch.last_change(kSettle, kLimit);
      }
      v.jumped = app.own_mb();
    }
    {
      Sandbox box;
      Started app({"mupdf-gl", "-r", viewer_resolution(2.986), score.string(), "50"}, box.env());
      (void)watch.last_change(kSettle, kLimit);
      v.zoomed = app.own_mb();
      timed_jump(
          watch, app, [] { viewer_keys(digit_keys(kFarPage)); }, [] { viewer_keys("g"); }, v);
    }
    program.push_back(p);
    viewer.push_back(v);
    state.SetIterationTime(p.jump_ms / 1e3);
  }
  const auto m = [](const std::vector<MemorySteps>& runs, double MemorySteps::*field) {
    std::vector<double> values;
    for (const auto& r : runs) values.push_back(r.*field);
    return median(values);
  };
  state.counters["empty_MB"] = m(program, &MemorySteps::empty);
  state.counters["opened_MB"] = m(program, &MemorySteps::opened);
  state.counters["jumped_MB"] = m(program, &MemorySteps::jumped);
  state.counters["at_299_MB"] = m(program, &MemorySteps::zoomed);
  state.counters["jumped_at_299_MB"] = m(program, &MemorySteps::zoom_jumped);
  state.counters["jump_at_299_ms"] = m(program, &MemorySteps::jump_ms);
  state.counters["viewer_opened_MB"] = m(viewer, &MemorySteps::opened);
  state.counters["viewer_jumped_MB"] = m(viewer, &MemorySteps::jumped);
  state.counters["viewer_at_299_MB"] = m(viewer, &MemorySteps::zoomed);
  state.counters["viewer_jumped_at_299_MB"] = m(viewer, &MemorySteps::zoom_jumped);
  state.counters["viewer_jump_at_299_ms"] = m(viewer, &MemorySteps::jump_ms);
  state.counters["jump_per_viewer"] = m(program, &MemorySteps::jump_ms) /
                                      std::max(m(viewer, &MemorySteps::jump_ms), 1e-9);
}
BENCHMARK(BM_OwnMemoryOfAHundredPageScore)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The time from an input (or a room's mark) sent at the end of `send` to
// the first picture that answers it, in ms: a look is taken before it, so
// a picture drawn before `send` returned counts as at once; negative when
// the screen did not change.
template <class Send>
double to_screen(ScreenWatch& watch, Send send) {
  (void)watch.last_change(400ms, kLimit);
  (void)watch.changed();
  send();
  const auto sent = Clock::now();
  const auto shown = watch.next_change(kLimit);
  return shown ? std::max(ms_between(sent, *shown), 0.0) : -1;
}

// A command sent to the display through XTest.
void xdo(const std::string& what) {
  if (std::system(("xdotool " + what + " >/dev/null 2>&1").c_str()) != 0)
    std::fprintf(stderr, "xdotool failed: %s\n", what.c_str());
}

// The pointer brought over a place of the window (800 by 600 at the
// display's corner), its hover look drawn and the screen still again.
void hover_at(ScreenWatch& watch, int x, int y) {
  xdo("mousemove " + std::to_string(x) + " " + std::to_string(y));
  (void)watch.last_change(400ms, kLimit);
}

bool program_ready(benchmark::State& state, const ScreenWatch& watch) {
  if (!watch.ok()) {
    state.SkipWithError("no X display with shared memory (run under xvfb-run)");
    return false;
  }
  if (std::system("command -v xdotool >/dev/null") != 0) {
    state.SkipWithError("xdotool is missing");
    return false;
  }
  return true;
}

// A new user's first start, the instrument question on the screen: a click
// on its Guitar circle and one on its Continue pill, each with the pointer
// already resting over it.
void BM_ClickToScreen(benchmark::State& state) {
  ScreenWatch& watch = screen_watch();
  if (!program_ready(state, watch)) return;
  std::vector<double> pick, go_on;
  for (auto _ : state) {
    Sandbox box;
    fs::remove(box.root / "cfg/quillomet/history.json");
    Started program({TOLVARINE_PROGRAM}, box.env());
    (void)watch.last_change(kSettle, kLimit);
    hover_at(watch, 351, 271);
    pick.push_back(to_screen(watch, [] { xdo("click 1"); }));
    hover_at(watch, 399, 374);
    go_on.push_back(to_screen(watch, [] { xdo("click 1"); }));
    state.SetIterationTime(pick.back() / 1e3);
  }
  state.counters["pick_ms"] = median(pick);
  state.counters["continue_ms"] = median(go_on);
}
BENCHMARK(BM_ClickToScreen)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// An open score (the LilyPond violin page): the text tool's click that opens
// a box, a letter typed into it, and Escape, which drops the box.
void BM_KeyToScreen(benchmark::State& state) {
  ScreenWatch& watch = screen_watch();
  if (!program_ready(state, watch)) return;
  const fs::path score = kEngraved / "ly_violin.pdf";
  std::vector<double> box_opens, letter, escape;
  for (auto _ : state) {
    Sandbox box;
    Started program({TOLVARINE_PROGRAM, score.string()}, box.env());
    (void)watch.last_change(kSettle, kLimit);
    hover_at(watch, 300, 430);
    xdo("key t");
    box_opens.push_back(to_screen(watch, [] { xdo("click 1"); }));
    letter.push_back(to_screen(watch, [] { xdo("key a"); }));
    escape.push_back(to_screen(watch, [] { xdo("key Escape"); }));
    state.SetIterationTime(letter.back() / 1e3);
  }
  state.counters["text_box_ms"] = median(box_opens);
  state.counters["letter_ms"] = median(letter);
  state.counters["escape_ms"] = median(escape);
}
BENCHMARK(BM_KeyToScreen)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// A live room (the local room service, a real Yjs document as another
// member): a stroke that member puts in the room, to the idle window's
// screen, the pointer resting outside the window.
void BM_RoomMarkToScreen(benchmark::State& state) {
  namespace pt = tolvarine::platform::testing;
  ScreenWatch& watch = screen_watch();
  if (!program_ready(state, watch)) return;
  pt::RoomService service;
  rooms_test::Teacher teacher(service.url(), "WAKE42");
  if (!pt::wait_until([&] { return teacher.connected(); })) {
    state.SkipWithError("the room service took no teacher");
    return;
  }
  Sandbox box;
  fs::create_directories(box.root / "tmp");
  std::vector<std::string> env = box.env();
  env.push_back("CRDT_SERVER_URL=" + service.url());
  env.push_back("TMPDIR=" + (box.root / "tmp").string());
  Started program({TOLVARINE_PROGRAM, "--test-session", "tolvarine://join/wake42"}, env);
  pt::YjsMember student(service.url(), "WAKE42", "student");
  (void)watch.last_change(kSettle, kLimit);
  xdo("mousemove 1270 1010");
  std::vector<double> mark;
  int n = 0;
  for (auto _ : state) {
    const float y = 0.05f + 0.01f * static_cast<float>(n % 60);
    const tolvarine::core::StrokeData stroke{"wake-" + std::to_string(n++), "student",          0,
                                             {{0.2f, y}, {0.8f, y}},        {230, 20, 20, 255}, 6};
    mark.push_back(to_screen(watch, [&] {
      student.ask("put strokes_map " + stroke.id + " " + pt::hex_of(tolvarine::core::to_record_bytes(stroke)), "ok");
    }));
    state.SetIterationTime(mark.back() / 1e3);
  }
  state.counters["mark_ms"] = median(mark);
}
BENCHMARK(BM_RoomMarkToScreen)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
