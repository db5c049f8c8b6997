#pragma once
// What the benchmarks that drive the program on a real window share: the
// look at the X display's screen through shared memory, folders of a user
// of their own for each start, a started program and what it holds, keys
// typed through XTest (xdotool), and the 100-page score.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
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
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tolvarine/render/pages/page_copy.hpp"

extern "C" char** environ;

namespace program_window {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

inline const fs::path kEngraved = fs::path(TOLVARINE_SOURCE_DIR) / "score_reader/tests/data";

// The program the benchmarks start: the one built beside them, or the one
// TOLVARINE_BENCH_PROGRAM names (another build, for figures before and after
// a change in one sitting).
inline std::string program_path() {
  const char* other = std::getenv("TOLVARINE_BENCH_PROGRAM");
  return other && *other ? other : TOLVARINE_PROGRAM;
}

inline double ms_between(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

inline std::vector<std::uint8_t> read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A rectangle of the screen, in pixels.
struct Area {
  int left = 0, top = 0, right = 0, bottom = 0;
};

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
    ok_ = image_->bits_per_pixel == 32;
  }
  ~ScreenWatch() {
    if (image_) {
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
  int width() const { return width_; }
  int height() const { return height_; }

  // The part of the screen whose changes count (all of it when none): a
  // step timed to its page leaves out what else fades on the screen
  // meanwhile.
  void count_changes_in(std::optional<Area> area) { counted_ = area; }

  // Whether the screen (or the part counted) differs from the last look.
  bool changed() {
    XShmGetImage(display_, root_, image_, 0, 0, AllPlanes);
    const std::size_t row = static_cast<std::size_t>(image_->bytes_per_line);
    const std::size_t bytes = row * image_->height;
    bool differs = last_.size() != bytes;
    if (!differs && !counted_) {
      differs = std::memcmp(last_.data(), image_->data, bytes) != 0;
    } else if (!differs) {
      const int left = std::clamp(counted_->left, 0, width_), right = std::clamp(counted_->right, left, width_);
      for (int y = std::max(counted_->top, 0); !differs && y < std::min(counted_->bottom, height_); ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * row + static_cast<std::size_t>(left) * 4;
        differs = std::memcmp(last_.data() + at, image_->data + at, static_cast<std::size_t>(right - left) * 4) != 0;
      }
    }
    if (differs) last_.assign(image_->data, image_->data + bytes);
    return differs;
  }

  // Looks every 2 ms until nothing changed for `settle`: the time of the
  // last change; none when nothing changed in `settle` (or, when a change
  // is expected, before `limit`), and the last one when the screen never
  // keeps still before `limit`. The changes count from a fresh look, or from
  // the last look taken (`since_last_look`), for a change that may be drawn
  // before the call: a window that answers a key before the program that
  // typed it has ended. `on_change` sees the time of each change, the screen
  // as it is then in the last look.
  template <class OnChange>
  std::optional<Clock::time_point> last_change(std::chrono::milliseconds settle, std::chrono::seconds limit,
                                               bool since_last_look, bool expect_change, OnChange&& on_change) {
    const auto start = Clock::now();
    std::optional<Clock::time_point> last;
    if (!since_last_look) (void)changed();
    for (;;) {
      std::this_thread::sleep_for(2ms);
      const auto now = Clock::now();
      if (changed()) {
        last = now;
        on_change(now);
      }
      if ((last || !expect_change) && now - last.value_or(start) >= settle) return last;
      if (now - start >= limit) return last;
    }
  }
  // The screen keeping still after something that may change it or not.
  std::optional<Clock::time_point> settled(std::chrono::milliseconds settle, std::chrono::seconds limit) {
    return last_change(settle, limit, false, false, [](Clock::time_point) {});
  }
  // The last change of something that changes the screen.
  std::optional<Clock::time_point> last_change(std::chrono::milliseconds settle, std::chrono::seconds limit,
                                               bool since_last_look = false) {
    return last_change(settle, limit, since_last_look, true, [](Clock::time_point) {});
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

  // Dark pixels of `area` in the last look: the ink of a drawn page; with
  // a higher `below` (the sum of the three channels), its grey too.
  std::size_t dark_pixels(const Area& area, unsigned below = 150) const {
    std::size_t dark = 0;
    if (last_.empty()) return 0;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, height_); ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(last_.data() +
                                                               static_cast<std::size_t>(y) * image_->bytes_per_line);
      for (int x = std::max(area.left, 0); x < std::min(area.right, width_); ++x) {
        const std::uint32_t p = row[x];
        if (((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255) < below) ++dark;
      }
    }
    return dark;
  }
  // The same over the whole screen, from a fresh look.
  std::size_t dark_pixels() {
    (void)changed();
    return dark_pixels(Area{0, 0, width_, height_});
  }

 private:
  Display* display_ = nullptr;
  Window root_ = 0;
  int width_ = 0, height_ = 0;
  XImage* image_ = nullptr;
  XShmSegmentInfo shm_{};
  std::vector<char> last_;
  std::optional<Area> counted_;
  bool ok_ = false;
};

// The one look at the display for the whole run. A connection held from the
// first case to the last: an X server started without -noreset (xvfb-run's
// default) resets when its last client leaves, as it did between two cases
// when each held a look of its own, and the next case's look then found no
// display with shared memory.
inline ScreenWatch& screen_watch() {
  static ScreenWatch watch;
  return watch;
}

// Folders of a user of its own for each start of the program: its settings
// say the first start's questions were answered; with a window size, the
// program's window opens at the display's corner at that size.
struct Sandbox {
  fs::path root;
  explicit Sandbox(std::optional<std::pair<int, int>> window = std::nullopt) {
    static int count = 0;
    root = fs::temp_directory_path() /
           ("tolvarine-window-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
    fs::remove_all(root);
    fs::create_directories(root / "run");
    fs::permissions(root / "run", fs::perms::owner_all);
    fs::create_directories(root / "cfg/quillomet");
    std::ofstream(root / "cfg/quillomet/history.json")
        << R"({"username": "", "items": [], "hosted_migrated": true, "tip_ledger_migrated": true})";
    if (window) {
      fs::create_directories(root / "state/quillomet/Tolvarine");
      std::ofstream(root / "state/quillomet/Tolvarine/window.txt")
          << "0 0 " << window->first << " " << window->second << " 0\n";
    }
  }
  ~Sandbox() { fs::remove_all(root); }
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;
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

  // A field of /proc/<pid>/status, in MB.
  double status_mb(const std::string& field) const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
    std::string key;
    while (in >> key) {
      if (key == field) {
        double kb = 0;
        in >> kb;
        return kb / 1024;
      }
      in.ignore(1 << 16, '\n');
    }
    return 0;
  }
  // The process's own memory in MB: its resident anonymous pages (the heap,
  // the textures of a software renderer), not the files it maps.
  double own_mb() const { return status_mb("RssAnon:"); }
  // All it holds resident, the libraries it maps included.
  double resident_mb() const { return status_mb("VmRSS:"); }

  // The processor time it has used, all its threads, in seconds.
  double cpu_seconds() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::vector<std::string> fields;
    std::string field;
    for (std::size_t i = close + 2; i < text.size(); ++i) {
      if (text[i] == ' ') {
        fields.push_back(field);
        field.clear();
      } else {
        field += text[i];
      }
    }
    // utime and stime are the 14th and 15th fields, the 12th and 13th after the name.
    if (fields.size() < 13) return 0;
    return (std::stod(fields[11]) + std::stod(fields[12])) / static_cast<double>(::sysconf(_SC_CLK_TCK));
  }
  // Waits until the process used next to no processor time for `quiet`
  // (its workers done), at most `limit`.
  void wait_idle(std::chrono::milliseconds quiet = 300ms, std::chrono::seconds limit = 20s) const {
    const auto start = Clock::now();
    double before = cpu_seconds();
    auto since = Clock::now();
    while (Clock::now() - start < limit) {
      std::this_thread::sleep_for(50ms);
      const double now = cpu_seconds();
      if (now - before > 0.02) since = Clock::now();
      before = now;
      if (Clock::now() - since >= quiet) return;
    }
  }

 private:
  pid_t pid_ = 0;
  std::vector<std::string> env_;
};

// Real X input sent from the benchmark itself through XTest: its moment is
// known to the benchmark, without a helper program started in between. Keys
// go to the window under the pointer (a display without a window manager
// gives the focus to it).
class XInput {
 public:
  XInput() : display_(XOpenDisplay(nullptr)) {
    int event = 0, error = 0, major = 0, minor = 0;
    ok_ = display_ && XTestQueryExtension(display_, &event, &error, &major, &minor);
  }
  ~XInput() {
    if (display_) XCloseDisplay(display_);
  }
  XInput(const XInput&) = delete;
  XInput& operator=(const XInput&) = delete;
  bool ok() const { return ok_; }

  void move(int x, int y) {
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    XSync(display_, False);
  }
  void click(int x, int y) {
    move(x, y);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XSync(display_, False);
    std::this_thread::sleep_for(50ms);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
  }
  // One key by its keysym's name ("Next", "9", "equal"), with Control held
  // when asked; sent and flushed when this returns.
  void key(const char* name, bool control = false) {
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(name));
    const KeyCode ctrl = XKeysymToKeycode(display_, XK_Control_L);
    if (control) XTestFakeKeyEvent(display_, ctrl, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    if (control) XTestFakeKeyEvent(display_, ctrl, False, CurrentTime);
    XSync(display_, False);
  }
  // Keys one after another, a short pause between.
  void keys(std::initializer_list<const char*> names, bool control = false) {
    for (const char* name : names) {
      key(name, control);
      std::this_thread::sleep_for(30ms);
    }
  }

 private:
  Display* display_ = nullptr;
  bool ok_ = false;
};

// Keys typed on the display through XTest (xdotool), to the window under
// the pointer at `pointer`.
inline void keys(const std::string& what, const char* pointer = "400 300") {
  const std::string command = std::string("xdotool mousemove ") + pointer + " key --delay 30 " + what +
                              " >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "xdotool failed: %s\n", what.c_str());
}

// The keys that type `number`, one a digit.
inline std::string digit_keys(const std::string& number) {
  std::string keys;
  for (char c : number) keys += std::string(1, c) + " ";
  return keys;
}

// A score's bytes in a file of the temporary folder, named for this run.
inline fs::path score_file(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  fs::path out = fs::temp_directory_path() / ("tolvarine-bench-" + name + "-" + std::to_string(::getpid()) + ".pdf");
  std::ofstream(out, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return out;
}

// A score of 100 engraved A4 pages (LilyPond choir and MuseScore pages), as
// the render benchmark makes it, in a file.
inline const fs::path& hundred_page_score() {
  static const fs::path path = [] {
    const auto choir = read_bytes(kEngraved / "ly_choir.pdf");
    const auto piece = read_bytes(kEngraved / "ms_piece.pdf");
    std::vector<std::uint64_t> more(49, 0);
    auto doubled = tolvarine::render::copy_pdf_pages(piece, choir, more, true);
    const auto& half = std::get<tolvarine::render::Copied>(*doubled).bytes;
    std::vector<std::uint64_t> all(50);
    for (std::uint64_t i = 0; i < 50; ++i) all[i] = i;
    auto whole = tolvarine::render::copy_pdf_pages(half, half, all, true);
    return score_file("100-pages", std::get<tolvarine::render::Copied>(*whole).bytes);
  }();
  return path;
}

// The same two engraved pages taking turns over 100 pages: each page looks
// unlike the pages before and after it, and page 9 unlike page 90, so that
// a turn or a jump changes the screen of a viewer that shows no page number.
inline const fs::path& alternating_hundred_page_score() {
  static const fs::path path = [] {
    const auto choir = read_bytes(kEngraved / "ly_choir.pdf");
    const auto piece = read_bytes(kEngraved / "ms_piece.pdf");
    const std::vector<std::uint64_t> first{0};
    auto two = tolvarine::render::copy_pdf_pages(piece, choir, first, true);
    const auto& pair = std::get<tolvarine::render::Copied>(*two).bytes;
    std::vector<std::uint64_t> turns(98);
    for (std::size_t i = 0; i < turns.size(); ++i) turns[i] = i % 2;
    auto whole = tolvarine::render::copy_pdf_pages(pair, pair, turns, true);
    return score_file("100-alternating-pages", std::get<tolvarine::render::Copied>(*whole).bytes);
  }();
  return path;
}

// The viewer's resolution for the program's zoom: the program's 100 % is a
// point a pixel, the viewer's 72 dots an inch.
inline std::string viewer_resolution(double zoom) { return std::to_string(static_cast<int>(std::lround(72 * zoom))); }

}  // namespace program_window
