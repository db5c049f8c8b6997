// Crash reports sent to the local test service's websocket endpoint.

#include "tolvarine/platform/crash/sending.hpp"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <pthread.h>
#include <signal.h>

#include <boost/asio/ip/tcp.hpp>
#include <stdexcept>
#include <thread>

#include "service/test_service.hpp"
#include "tolvarine/platform/crash/report.hpp"

namespace tolvarine::platform {
namespace {

using testing::TestService;

core::Bytes base64_bytes(std::string_view text) {
  core::Bytes out((text.size() / 4) * 3);
  int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                          static_cast<int>(text.size()));
  std::size_t pad = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
  out.resize(static_cast<std::size_t>(std::max(n, 0)) - pad);
  return out;
}

// The reports the service received: each one's frames decoded.
struct Received {
  std::vector<core::msg::CrashReport> reports;
  bool closed = false;
  std::string query;
};
Received received(TestService& service) {
  auto reply = service.control("GET", "/_test/crash_reports");
  Received out;
  for (const auto& report : *core::json_array(reply, "reports")) {
    out.closed = core::json_bool(report, "closed").value_or(false);
    out.query = testing::text_of(report, "query");
    for (const auto& frame : *core::json_array(report, "frames")) {
      auto decoded = core::decode_message_payload(base64_bytes(std::get<std::string>(frame.data)));
      if (decoded) out.reports.push_back(std::get<core::msg::CrashReport>(*decoded));
    }
  }
  return out;
}

class CrashSending : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { service_ = new TestService(); }
  static void TearDownTestSuite() { delete service_; }
  void SetUp() override { service_->reset(); }
  std::string ws_url() { return "ws" + service_->base_url().substr(4) + "/ws/?p=windows&v=0.1.85"; }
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
  EXPECT_FALSE(send_crash_report("ws://127.0.0.1:9/ws/", crash_report_payload("a", "b")));
  EXPECT_FALSE(send_crash_report("not a url", crash_report_payload("a", "b")));
  // A server that accepts and never answers the handshake.
  boost::asio::io_context io;
  boost::asio::ip::tcp::acceptor silent(io, {boost::asio::ip::make_address_v4("127.0.0.1"), 0});
  std::string url = "ws://127.0.0.1:" + std::to_string(silent.local_endpoint().port()) + "/ws/";
  EXPECT_FALSE(send_crash_report(url, crash_report_payload("a", "b"), std::chrono::milliseconds(300)));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
  // The waiting side never waits longer than it said, whatever the sender does.
  started = std::chrono::steady_clock::now();
  send_crash_report_and_wait(url, crash_report_payload("a", "b"), std::chrono::milliseconds(200));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(2000));
}

TEST_F(CrashSending, CaughtErrorsAreReportedOutsideScriptedRuns) {
  ::testing::internal::CaptureStderr();
  submit_error_report("Export PDF Error: disk full", "", ws_url(), true);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[crash-report suppressed] Export PDF Error: disk full\n");
  submit_error_report("PDF Load Error: broken xref", "", ws_url(), false);
  Received got;
  for (int i = 0; i < 100 && !got.closed; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    got = received(*service_);
  }
  ASSERT_EQ(got.reports.size(), 1u);
  EXPECT_EQ(got.reports[0].user, "");
  EXPECT_EQ(got.reports[0].backtrace, "PDF Load Error: broken xref");
}

TEST_F(CrashSending, TheHookSendsAnUncaughtExceptionCleaned) {
  std::string url = ws_url();
  auto folder = std::filesystem::temp_directory_path() / ("tolvarine-crash-send-" + std::to_string(::getpid()));
  EXPECT_EXIT(
      {
        install_crash_panic_hook(folder);
        publish_crash_report_user("ann_01");
        publish_crash_report_user("  ");
        send_crash_reports_to(url);
        std::thread([] {
          ::pthread_setname_np(::pthread_self(), "/home/u1/worker");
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
  EXPECT_EQ(
      text.rfind("Panic: cannot open /home/<user>/song.pdf\nLocation: <unknown>\nThread: /home/<user>/worker\n", 0), 0u)
      << text;
}

}  // namespace
}  // namespace tolvarine::platform
