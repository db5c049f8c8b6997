// Error and crash reports reaching the local test service's crash-report
// websocket: a caught failure, and the report a crash of an earlier run
// left, while the user lets them go; nothing while the user keeps them; a
// scripted run prints instead.

#include "tolvarine/client/app/error_reports.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "room/peers.hpp"
#include "service/test_service.hpp"
#include "tolvarine/client/app/state.hpp"

namespace tolvarine::client::app {
namespace {

namespace fs = std::filesystem;
using platform::testing::TestService;
using platform::testing::wait_until;

// Each test gets its own service and state. The process id in the folder's name keeps test
// processes running at once out of each other's files. Members are destroyed in reverse order, so
// the service outlives the state that sends to it.
struct ErrorReports : ::testing::Test {
  TestService service;
  AppState state = construct_app_state(core::LoadedSettings{});
  fs::path folder = fs::temp_directory_path() / ("tolvarine-error-reports-" + std::to_string(::getpid()));
  void SetUp() override {
    ::setenv("CRDT_SERVER_URL", service.crash_url().c_str(), 1);
    state.history.config.username = "ann";
    state.test_session = true;
    fs::create_directories(folder);
  }
  // The choice is switched off and followed first, while the service's address is still set and
  // the folder still exists.
  void TearDown() override {
    state.history.config.send_error_reports = false;
    follow_error_report_choice(state);
    ::unsetenv("CRDT_SERVER_URL");
    fs::remove_all(folder);
  }
  // Counts everything received since the test began, so the waits below name running totals: 1, 2,
  // then 3.
  std::size_t arrived() { return service.crash_reports().reports.size(); }
};

TEST_F(ErrorReports, ACaughtErrorAndAnEarlierCrashArriveWhileTheUserLetsThem) {
  {
    // Closed before the reports start, so the whole text is on disk when the folder is read.
    std::FILE* f = std::fopen((folder / "crash-4242.txt").c_str(), "wb");
    const std::string text = "Panic: SIGSEGV\nLocation: <unknown>\nThread: main\n";
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  start_crash_reports(state, folder);
  // Waits for both, since the report may arrive before its file is removed.
  ASSERT_TRUE(wait_until([&] { return arrived() == 1 && !fs::exists(folder / "crash-4242.txt"); }));
  auto got = service.crash_reports();
  EXPECT_EQ(got.reports[0].user, "ann");
  EXPECT_EQ(got.reports[0].os, "windows");
  EXPECT_EQ(got.reports[0].backtrace, "Panic: SIGSEGV\nLocation: <unknown>\nThread: main\n");
  EXPECT_NE(got.query.find("p=windows"), std::string::npos);

  submit_error_report(state, "PDF Load Error: cannot open /home/ann/etude.pdf");
  ASSERT_TRUE(wait_until([&] { return arrived() == 2; }));
  // Only the user's name in the path is replaced; the file's own name stays.
  EXPECT_EQ(service.crash_reports().reports[1].backtrace, "PDF Load Error: cannot open /home/<user>/etude.pdf");

  // Kept here: nothing goes; let go again, the next one does.
  state.history.config.send_error_reports = false;
  // Dropped, not held back: if it were sent now or later ahead of the next one, it would take
  // index 2 below.
  submit_error_report(state, "Export PDF Error: one");
  state.history.config.send_error_reports = true;
  submit_error_report(state, "Export PDF Error: two");
  ASSERT_TRUE(wait_until([&] { return arrived() == 3; }));
  EXPECT_EQ(service.crash_reports().reports[2].backtrace, "Export PDF Error: two");
}

TEST_F(ErrorReports, AScriptedRunPrintsTheErrorAndSendsNothing) {
  state.test_driver_active = true;
  ::testing::internal::CaptureStderr();
  submit_error_report(state, "Image Conversion Error: thread panicked");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "[crash-report suppressed] Image Conversion Error: thread panicked\n");
  state.test_driver_active = false;
  submit_error_report(state, "Image Conversion Error: after");
  // Absence is shown without a fixed delay: had the suppressed error been sent first, it would be
  // report 0 in place of this one.
  ASSERT_TRUE(wait_until([&] { return arrived() == 1; }));
  EXPECT_EQ(service.crash_reports().reports[0].backtrace, "Image Conversion Error: after");
}

}  // namespace
}  // namespace tolvarine::client::app
