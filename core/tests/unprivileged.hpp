#pragma once
// Permission bits do not stop the superuser, so a test of what they refuse
// runs its checks as a user without privileges: run by root (as CI runs),
// in a child process that hands the test's folder to the nobody user and
// gives up root for it; run by anyone else, in place.

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace tolvarine::core::testing {

// The child's exit code when this machine does not let root become another user.
inline constexpr int kCannotDropRoot = 77;

template <class Body>
void as_unprivileged_user(const std::filesystem::path& folder, Body&& body) {
  if (::geteuid() != 0) {
    body();
    return;
  }
  constexpr uid_t kNobody = 65534;
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  ASSERT_NE(pid, -1) << std::strerror(errno);
  if (pid == 0) {
    std::error_code ec;
    bool handed = ::lchown(folder.c_str(), kNobody, kNobody) == 0;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         handed && !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      handed = ::lchown(it->path().c_str(), kNobody, kNobody) == 0;
    if (!handed || ec || ::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
        ::setresuid(kNobody, kNobody, kNobody) != 0 || ::geteuid() == 0) {
      std::fprintf(stderr, "cannot run as the nobody user here: %s\n", std::strerror(errno));
      std::fflush(nullptr);
      ::_exit(kCannotDropRoot);
    }
    body();
    std::fflush(nullptr);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) == -1 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotDropRoot)
    GTEST_SKIP() << "the superuser cannot become an unprivileged user on this machine";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the checks run as the nobody user failed (their messages are above)";
}

}  // namespace tolvarine::core::testing
