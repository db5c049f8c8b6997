#include "tolvarine/platform/desktop/open_with.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace tolvarine::platform {

Result<void, std::string> open_with_default_handler(const std::string& address) {
  std::string program = "xdg-open";
  std::string arg = address;
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ);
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
  std::vector<std::string> copies = arguments;
  std::vector<char*> argv;
  for (auto& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (rc != 0) return tl::unexpected("could not start " + arguments[0] + ": " + std::strerror(rc));
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return tl::unexpected(arguments[0] + " could not be waited for: " + std::strerror(errno));
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
  if (WIFEXITED(status))
    return tl::unexpected(arguments[0] + " exited with status " + std::to_string(WEXITSTATUS(status)));
  return tl::unexpected(arguments[0] + " was stopped by a signal");
}

Result<void, std::string> open_in_browser(const std::string& url) {
  if (!url.starts_with("https://") && !url.starts_with("http://"))
    return tl::unexpected(std::string("only web addresses are opened in the browser"));
  const std::vector<std::vector<std::string>> openers = {
      {"xdg-open", url}, {"gio", "open", url}, {"sensible-browser", url}};
  Result<void, std::string> last = tl::unexpected(std::string("no browser opener"));
  for (const auto& opener : openers) {
    last = run_program(opener);
    if (last) return last;
  }
  return last;
}

}  // namespace tolvarine::platform
