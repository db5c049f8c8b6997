#include "tolvarine/platform/desktop/open_with.hpp"

#include <spawn.h>
#include <sys/wait.h>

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

}  // namespace tolvarine::platform
