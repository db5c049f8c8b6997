/*
 * Starts other programs through posix_spawnp with an argument vector, so no shell reads the
 * address. open_with_default_handler returns as soon as xdg-open has started, while run_program
 * waits for the exit and turns its status into a result. open_in_browser passes the address
 * through check_browser_address and then tries its openers in turn with run_program.
 */
#include "tolvarine/platform/desktop/open_with.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace tolvarine::platform {

// Success says that xdg-open was started, not that it opened the address: its exit status is
// collected and dropped.
Result<void, std::string> open_with_default_handler(const std::string& address) {
  std::string program = "xdg-open";
  std::string arg = address;
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ);
  // posix_spawnp returns the error number instead of setting errno, so rc goes to strerror.
  if (rc != 0) return tl::unexpected("Could not start xdg-open: " + std::string(std::strerror(rc)));
  // Reaped on a thread of its own, so the program never waits for it.
  std::thread([pid] {
    int status = 0;
    ::waitpid(pid, &status, 0);
  }).detach();
  return {};
}

Result<void, std::string> run_program(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return tl::unexpected(std::string("no program to run"));
  // argv points into these strings, so copies must not change or go away before the spawn. The
  // spawn call wants writable char pointers, which the const arguments cannot give.
  std::vector<std::string> copies = arguments;
  std::vector<char*> argv;
  for (auto& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (rc != 0) return tl::unexpected("could not start " + arguments[0] + ": " + std::strerror(rc));
  int status = 0;
  // A signal handled during the wait ends waitpid with EINTR while the child still runs, so the
  // wait is taken up again.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return tl::unexpected(arguments[0] + " could not be waited for: " + std::strerror(errno));
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
  if (WIFEXITED(status))
    return tl::unexpected(arguments[0] + " exited with status " + std::to_string(WEXITSTATUS(status)));
  return tl::unexpected(arguments[0] + " was stopped by a signal");
}

Result<void, std::string> check_browser_address(std::string_view url) {
  std::string scheme;
  for (char c : url.substr(0, 8)) scheme.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  const std::string_view lower(scheme);
  if (!lower.starts_with("https://") && !lower.starts_with("http://") && !lower.starts_with("mailto:"))
    return tl::unexpected(std::string("only http, https and mailto addresses are opened"));
  // An address is one argument of its own: no spaces, no control characters
  // (a line feed or an escape would let it be read as more than an address).
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return tl::unexpected(std::string("the address holds spaces or control characters"));
  return {};
}

Result<void, std::string> open_in_browser(const std::string& url) {
  if (auto checked = check_browser_address(url); !checked) return checked;
  const std::vector<std::vector<std::string>> openers = {
      {"xdg-open", url}, {"gio", "open", url}, {"sensible-browser", url}};
  Result<void, std::string> last = tl::unexpected(std::string("no browser opener"));
  for (const auto& opener : openers) {
    // The wait lasts until the opener exits. The first to exit with 0 ends the search; if all
    // fail, the caller sees the last one's error, from sensible-browser.
    last = run_program(opener);
    if (last) return last;
  }
  return last;
}

}  // namespace tolvarine::platform
