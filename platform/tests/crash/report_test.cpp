/*
 * Checks the text of a crash report and the hook that writes it to a folder. The text tests call
 * the formatting functions directly. The hook tests crash on purpose inside EXPECT_EXIT, which
 * runs the block in a child process, so the parent can only learn what happened from the exit
 * signal and the file left on disk.
 */
#include "tolvarine/platform/crash/report.hpp"

#include <gtest/gtest.h>
#include <signal.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tolvarine::platform {
namespace {
namespace fs = std::filesystem;

TEST(CrashReport, TextInItsOrder) {
  EXPECT_EQ(format_crash_report("boom", "a.cpp:1:2", "worker", kClientVersion, kPlatformName, "#0\n"),
            "Panic: boom\nLocation: a.cpp:1:2\nThread: worker\n\nClient: v0.1.85 (windows)\n\n#0\n");
}

TEST(CrashReport, CleansTheMessageAndLocation) {
  std::string report = crash_report_text("cannot open /home/ann/song.pdf", "/home/ann/src/a.cpp:3:4");
  // rfind with position 0 tests for a prefix; the match stops at "Thread: " because the name after
  // it depends on the run.
  EXPECT_EQ(report.rfind("Panic: cannot open /home/<user>/song.pdf\nLocation: /home/<user>/src/a.cpp:3:4\nThread: ", 0),
            0u)
      << report;
  EXPECT_NE(report.find("\n\nClient: v0.1.85 (windows)\n\n"), std::string::npos);
}

fs::path fresh_folder(const char* name) {
  // The process id keeps test runs at the same time apart. The folder is removed and not made
  // again, so the hook has to create it.
  fs::path folder = fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  return folder;
}

std::string only_report(const fs::path& folder) {
  std::string text;
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path());
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
    ++count;
  }
  // Exactly one file is expected, since text holds just the last one read.
  EXPECT_EQ(count, 1);
  return text;
}

TEST(CrashHook, UncaughtExceptionWritesTheReportThenTheOldHandlerAborts) {
  fs::path folder = fresh_folder("tolvarine-crash-terminate");
  EXPECT_EXIT(
      {
        install_crash_panic_hook(folder);
        install_crash_panic_hook(folder / "second");
        // Ended while an exception is being handled, as when one escapes a
        // function that may not throw.
        try {
          throw std::runtime_error("no file /home/ann/x.pdf");
        } catch (...) {
          std::terminate();
        }
      },
      testing::KilledBySignal(SIGABRT), "");
  std::string report = only_report(folder);
  EXPECT_EQ(report.rfind("Panic: no file /home/<user>/x.pdf\nLocation: <unknown>\nThread: ", 0), 0u) << report;
  // The second install must change nothing: the first folder stays in use.
  EXPECT_FALSE(fs::exists(folder / "second"));
  fs::remove_all(folder);
}

TEST(CrashHook, FatalSignalWritesTheReportAndDiesOfTheSignal) {
  fs::path folder = fresh_folder("tolvarine-crash-signal");
  EXPECT_EXIT(
      {
        install_crash_panic_hook(folder);
        ::raise(SIGILL);
      },
      testing::KilledBySignal(SIGILL), "");
  std::string report = only_report(folder);
  EXPECT_EQ(report.rfind("Panic: fatal signal SIGILL\nLocation: <unknown>\nThread: ", 0), 0u) << report;
  // The backtrace follows the client line and starts with an address.
  EXPECT_NE(report.find("\n\nClient: v0.1.85 (windows)\n\n0x"), std::string::npos) << report;
  fs::remove_all(folder);
}

}  // namespace
}  // namespace tolvarine::platform
