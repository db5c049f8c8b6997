#pragma once
// The real program under Xvfb: a sandbox of its own folders, starting and
// ending the binary, shell commands, window screenshots and finding a window.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>
#include "test_paths.hpp"

namespace tolvarine::client::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct Sandbox {
  fs::path root;
  // A folder of its own for each sandbox, also for two in one test (two
  // programs that shared one would share their settings and their
  // single-instance hand-over: the second would hand its start to the first).
  Sandbox() {
    static int made = 0;
    root = fs::temp_directory_path() /
           ("tolvarine-window-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + std::to_string(made++));
    fs::remove_all(root);
    fs::create_directories(root / "run");
    fs::permissions(root / "run", fs::perms::owner_all);
    // A new user's settings, but for the first-run instrument picker, which
    // is answered (a test may write settings of its own over them).
    fs::create_directories(root / "cfg/quillomet");
    std::ofstream(root / "cfg/quillomet/history.json")
        << R"({"username": "", "items": [], "hosted_migrated": true, "tip_ledger_migrated": true})";
  }
  // A program a failed test left running may still write into the folder
  // while it goes: what cannot be removed then stays, the test's failure
  // is reported as it is.
  ~Sandbox() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  std::map<std::string, std::string> env() const {
    return {{"XDG_CONFIG_HOME", (root / "cfg").string()},
            {"XDG_STATE_HOME", (root / "state").string()},
            {"XDG_RUNTIME_DIR", (root / "run").string()},
            {"ASAN_OPTIONS", "detect_leaks=0"}};
  }
};

// The program started on `args`, its output and errors written to `out`
// and `err`, with the test's environment and the sandbox's and `extra`'s
// variables over it. All the child needs is made before the fork: a test
// may have threads running (a room's service, a peer), and a lock one of
// them held at the fork stays held in the child, so an allocation there
// could wait for ever and the program never start. Between the fork and
// the exec the child only points its output at the files.
inline pid_t start(const Sandbox& box, std::vector<std::string> args, const fs::path& out, const fs::path& err,
                   std::map<std::string, std::string> extra = {}) {
  std::map<std::string, std::string> vars;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry(*e);
    if (const std::size_t eq = entry.find('='); eq != std::string_view::npos)
      vars[std::string(entry.substr(0, eq))] = std::string(entry.substr(eq + 1));
  }
  for (const auto& [k, v] : box.env()) vars[k] = v;
  for (const auto& [k, v] : extra) vars[k] = v;
  std::vector<std::string> entries;
  for (const auto& [k, v] : vars) entries.push_back(k + "=" + v);
  std::vector<char*> envp;
  for (auto& e : entries) envp.push_back(e.data());
  envp.push_back(nullptr);
  args.insert(args.begin(), TOLVARINE_PROGRAM);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (out_fd >= 0) ::dup2(out_fd, STDOUT_FILENO);
    if (err_fd >= 0) ::dup2(err_fd, STDERR_FILENO);
    ::execve(TOLVARINE_PROGRAM, argv.data(), envp.data());
    ::_exit(127);
  }
  if (out_fd >= 0) ::close(out_fd);
  if (err_fd >= 0) ::close(err_fd);
  return pid;
}

inline int wait_exit(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string run(const std::string& command) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buf;
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  ::pclose(p);
  return out;
}

inline std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline std::uint32_t be32(const std::string& d, std::size_t at) {
  return (std::uint32_t(std::uint8_t(d[at])) << 24) | (std::uint32_t(std::uint8_t(d[at + 1])) << 16) |
         (std::uint32_t(std::uint8_t(d[at + 2])) << 8) | std::uint8_t(d[at + 3]);
}

// A window's screenshot (xwd, 24/32-bit TrueColor) as 0xRRGGBB pixels, rows
// from the top; empty when it could not be read.
struct Screenshot {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

inline Screenshot screenshot(const std::string& window) {
  std::string xwd = run("xwd -silent -id " + window);
  Screenshot shot;
  if (xwd.size() < 100) return shot;
  std::uint32_t header = be32(xwd, 0), bpp = be32(xwd, 44), line = be32(xwd, 48), ncolors = be32(xwd, 76);
  int width = static_cast<int>(be32(xwd, 16)), height = static_cast<int>(be32(xwd, 20));
  bool lsb = be32(xwd, 28) == 0;
  std::size_t data = header + ncolors * 12;
  if (bpp != 32 || data + static_cast<std::size_t>(height) * line > xwd.size()) return shot;
  shot.width = width;
  shot.height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::size_t at = data + static_cast<std::size_t>(y) * line + static_cast<std::size_t>(x) * 4;
      shot.pixels.push_back(lsb ? (std::uint32_t(std::uint8_t(xwd[at + 2])) << 16 |
                                   std::uint32_t(std::uint8_t(xwd[at + 1])) << 8 | std::uint8_t(xwd[at]))
                                : be32(xwd, at) & 0xFFFFFF);
    }
  return shot;
}

// The distinct colours of a window's screenshot.
inline std::map<std::uint32_t, int> screenshot_colours(const std::string& window, int& width, int& height) {
  Screenshot shot = screenshot(window);
  width = shot.width;
  height = shot.height;
  std::map<std::uint32_t, int> colours;
  for (std::uint32_t px : shot.pixels) ++colours[px];
  return colours;
}

// Looks, every tenth of a second, until `done` holds (what the program shows
// has come); false when it never did within a minute, far above what a
// loaded machine needs.
inline bool poll_until(const std::function<bool()>& done) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(100ms);
    if (done()) return true;
  }
  return false;
}

// The window of this title that the process `pid` shows: on a loaded
// display the window of a program a test before stopped can still be there,
// and a test may run two programs (xdotool's search takes a window that
// meets any of its conditions unless told all).
// The window's picture once `ready` holds for it and it has not changed for
// a second (the page's sharp picture follows a quicker one); the last one
// taken when that never came within a minute.
inline Screenshot still_screenshot(const std::string& window, const std::function<bool(const Screenshot&)>& ready) {
  Screenshot last;
  int same = 0;
  (void)poll_until([&] {
    Screenshot shot = screenshot(window);
    same = ready(shot) && shot.pixels == last.pixels ? same + 1 : 0;
    last = std::move(shot);
    return same >= 10;
  });
  return last;
}

inline std::string find_window(const std::string& title, pid_t pid) {
  std::string window;
  (void)poll_until([&] {  // a loaded machine starts slowly
    window = run("xdotool search --all --pid " + std::to_string(pid) + " --name '^" + title +
                 "$' 2>/dev/null | head -n 1");
    while (!window.empty() && (window.back() == '\n')) window.pop_back();
    return !window.empty();
  });
  return window;
}

// The process's main thread as the kernel shows it: asleep waiting for the
// window's events (in poll, where the frame loop waits between frames), and
// how often it has gone to sleep so far.
inline bool waits_for_events(pid_t pid) {
  std::string wchan = read_all("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/wchan");
  return wchan == "do_sys_poll";
}

inline long sleeps(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("voluntary_ctxt_switches:")) return std::stol(line.substr(line.find(':') + 1));
  return -1;
}

inline int grey(std::uint32_t rgb) {
  return static_cast<int>(((rgb >> 16) & 255) + ((rgb >> 8) & 255) + (rgb & 255)) / 3;
}

// The page on a screenshot: the bounds of its white area and the dark ink
// inside them (a page whose picture has not come shows none).
struct WhiteArea {
  int left = 0, top = 0, right = -1, bottom = -1;
  int ink = 0;
  bool is_page() const { return right > left + 100 && ink > 500; }
};

inline WhiteArea white_area(const Screenshot& shot) {
  WhiteArea a{shot.width, shot.height, -1, -1, 0};
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x)
      if (grey(shot.at(x, y)) >= 250) {
        a.left = std::min(a.left, x), a.right = std::max(a.right, x);
        a.top = std::min(a.top, y), a.bottom = std::max(a.bottom, y);
      }
  for (int y = a.top; y <= a.bottom; ++y)
    for (int x = a.left; x <= a.right; ++x) a.ink += grey(shot.at(x, y)) < 100;
  return a;
}

}  // namespace tolvarine::client::test
