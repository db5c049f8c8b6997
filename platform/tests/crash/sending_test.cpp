// Crash reports sent to the local test service's websocket endpoint.

#include "tolvarine/platform/crash/sending.hpp"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <boost/asio/ip/tcp.hpp>
#include <stdexcept>
#include <thread>

#include "room/peers.hpp"
#include "service/test_service.hpp"
#include "tolvarine/platform/crash/report.hpp"

namespace tolvarine::platform {
namespace {

using testing::TestService;

using Received = TestService::CrashReports;
Received received(TestService& service) { return service.crash_reports(); }

// One service is shared by the whole suite, and SetUp resets it so that a test sees only its own
// reports.
class CrashSending : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { service_ = new TestService(); }
  static void TearDownTestSuite() { delete service_; }
  void SetUp() override { service_->reset(); }
  std::string ws_url() { return service_->crash_url() + "?p=windows&v=0.1.85"; }
  static TestService* service_;
};
TestService* CrashSending::service_ = nullptr;

TEST_F(CrashSending, OneBinaryFrameThenAClose) {
  ASSERT_TRUE(send_crash_report(ws_url(), crash_report_payload("ann", "Panic: boom")));
  auto got = received(*service_);
  ASSERT_EQ(got.reports.size(), 1u);
  EXPECT_EQ(got.reports[0].user, "ann");
  EXPECT_EQ(got.reports[0].os, "windows");
  EXPECT_EQ(got.reports[0].backtrace, "Panic: boom");
  EXPECT_TRUE(got.closed);
  EXPECT_EQ(got.query, "p=windows&v=0.1.85");
}

TEST_F(CrashSending, GivesUpWithinItsTimeLimit) {
  auto started = std::chrono::steady_clock::now();
  // Nothing is expected to listen on port 9, so the connection is refused at once; the next URL
  // cannot even be parsed.
  EXPECT_FALSE(send_crash_report("ws://127.0.0.1:9/ws/", crash_report_payload("a", "b")));
  EXPECT_FALSE(send_crash_report("not a url", crash_report_payload("a", "b")));
  // A server that accepts and never answers the handshake.
  boost::asio::io_context io;
  // Port 0 lets the system choose a free one. The system completes the TCP connection for a
  // listening socket by itself, and as nothing here accepts or reads, the websocket handshake
  // waits until the 300 ms run out.
  boost::asio::ip::tcp::acceptor silent(io, {boost::asio::ip::make_address_v4("127.0.0.1"), 0});
  std::string url = "ws://127.0.0.1:" + std::to_string(silent.local_endpoint().port()) + "/ws/";
  EXPECT_FALSE(send_crash_report(url, crash_report_payload("a", "b"), std::chrono::milliseconds(300)));
  // The limit covers all three attempts together, with room for a slow machine.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
  // The waiting side never waits longer than it said, whatever the sender does.
  started = std::chrono::steady_clock::now();
  send_crash_report_and_wait(url, crash_report_payload("a", "b"), std::chrono::milliseconds(200));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(2000));
}

TEST_F(CrashSending, CaughtErrorsAreReportedOutsideScriptedRuns) {
  ::testing::internal::CaptureStderr();
  // With the last argument true the report is only printed to stderr, and the service gets
  // nothing; the count of one report further down confirms it.
  submit_error_report("Export PDF Error: disk full", "", ws_url(), true);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[crash-report suppressed] Export PDF Error: disk full\n");
  submit_error_report("PDF Load Error: cannot open /home/ann/Scores/etude.pdf", "", ws_url(), false);
  Received got;
  // The report is not sent by the time the call returns, so the test polls. It waits for the
  // close, which comes after the report, so that a closed connection means the report is in.
  ASSERT_TRUE(testing::wait_until([&] {
    got = received(*service_);
    return got.closed;
  })) << "the report reached the service";
  ASSERT_EQ(got.reports.size(), 1u);
  EXPECT_EQ(got.reports[0].user, "");
  EXPECT_EQ(got.reports[0].backtrace, "PDF Load Error: cannot open /home/<user>/Scores/etude.pdf")
      << "cleaned of the user's folders";
}

// What a crash of an earlier run left behind goes out at the next start and
// is removed; what could not be sent waits, and other files are not touched.
TEST_F(CrashSending, TheReportsAnEarlierCrashLeftAreSentOnceAndRemoved) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("tolvarine-kept-crashes-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const auto write = [&](const char* name, const std::string& text) {
    std::FILE* f = std::fopen((folder / name).c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  };
  write("crash-101.txt", "Panic: SIGSEGV\nLocation: <unknown>\n");
  write("crash-102.txt", "Panic: cannot open /home/ann/song.pdf\n");
  write("notes.txt", "not a report");
  // The service can't be reached, so nothing counts as sent and the files must stay.
  EXPECT_EQ(send_kept_crash_reports(folder, "ws://127.0.0.1:9/ws/", "ann"), 0u);
  EXPECT_TRUE(fs::exists(folder / "crash-101.txt")) << "kept for the next start";

  // Both crash files go out, in the order of their names. The text is cleaned on the way: the
  // second file still holds the full home path on disk.
  EXPECT_EQ(send_kept_crash_reports(folder, ws_url(), "ann"), 2u);
  auto got = received(*service_);
  ASSERT_EQ(got.reports.size(), 2u);
  EXPECT_EQ(got.reports[0].user, "ann");
  EXPECT_EQ(got.reports[0].backtrace, "Panic: SIGSEGV\nLocation: <unknown>\n");
  EXPECT_EQ(got.reports[1].backtrace, "Panic: cannot open /home/<user>/song.pdf\n");
  EXPECT_FALSE(fs::exists(folder / "crash-101.txt"));
  EXPECT_FALSE(fs::exists(folder / "crash-102.txt"));
  EXPECT_TRUE(fs::exists(folder / "notes.txt"));
  // Sent files are gone, so a second start finds nothing to send; notes.txt is not taken for a
  // report.
  EXPECT_EQ(send_kept_crash_reports(folder, ws_url(), "ann"), 0u) << "each report once";
  fs::remove_all(folder);
}

TEST_F(CrashSending, TheHookSendsAnUncaughtExceptionCleaned) {
  std::string url = ws_url();
  auto folder = std::filesystem::temp_directory_path() / ("tolvarine-crash-send-" + std::to_string(::getpid()));
  // The block runs in a child process while the service lives in this one, so the report has to
  // cross the websocket before the child aborts. The blank user name published second must not
  // replace ann_01.
  EXPECT_EXIT(
      {
        install_crash_panic_hook(folder);
        publish_crash_report_user("ann_01");
        publish_crash_report_user("  ");
        send_crash_reports_to(url);
        std::thread([] {
          ::pthread_setname_np(::pthread_self(), "/home/u1/worker");
          // The thread name set above is exactly 15 characters, the longest Linux allows. It holds
          // a home path to show that the thread line is cleaned as well as the message.
          try {
            throw std::runtime_error("cannot open /home/ann/song.pdf");
          } catch (...) {
            std::terminate();
          }
        }).join();
      },
      ::testing::KilledBySignal(SIGABRT), "");
  std::filesystem::remove_all(folder);
  auto got = received(*service_);
  ASSERT_EQ(got.reports.size(), 1u);
  EXPECT_EQ(got.reports[0].user, "ann_01");
  const std::string& text = got.reports[0].backtrace;
  // Only the start is compared, as the client line and a backtrace that varies come after it.
  EXPECT_EQ(
      text.rfind("Panic: cannot open /home/<user>/song.pdf\nLocation: <unknown>\nThread: /home/<user>/worker\n", 0), 0u)
      << text;
}

}  // namespace
}  // namespace tolvarine::platform
