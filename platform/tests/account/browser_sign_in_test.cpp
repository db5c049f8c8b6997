// The browser sign-in's loopback listener and the account jobs on their
// worker threads, against the local test service and a scripted browser.

#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <future>
#include <thread>

#include "service/test_service.hpp"
#include "tolvarine/platform/account/sign_in_listener.hpp"
#include "tolvarine/platform/http/curl_transport.hpp"

namespace tolvarine::platform {
namespace {

namespace asio = boost::asio;
using testing::TestService;

// Sends raw bytes to the listener and reads its whole answer.
std::string raw_exchange(std::uint16_t port, std::string_view bytes, bool close_write = false) {
  asio::io_context io;
  asio::ip::tcp::socket socket(io);
  // Here connect and write throw on failure, so a listener that is not there fails the test at
  // once; from the first read on, errors go to ec instead.
  socket.connect({asio::ip::make_address_v4("127.0.0.1"), port});
  if (!bytes.empty()) asio::write(socket, asio::buffer(bytes));
  // Closes just the sending half: the listener reads end of input, while this side can still
  // receive its answer.
  if (close_write) socket.shutdown(asio::ip::tcp::socket::shutdown_send);
  std::string answer;
  boost::system::error_code ec;
  char buffer[4096];
  // The end of the answer is the listener closing the connection, which asio reports as an error.
  // The bytes counted in n are appended before ec is looked at, so nothing that arrived is lost. A
  // reset ends the loop the same way, and a connection left open would block here.
  while (true) {
    std::size_t n = socket.read_some(asio::buffer(buffer), ec);
    answer.append(buffer, n);
    if (ec) break;
  }
  return answer;
}

// With no line break in the answer, find gives npos and substr returns the whole text, so an empty
// answer yields an empty status line.
std::string status_line(const std::string& answer) { return answer.substr(0, answer.find("\r\n")); }
// An answer without a blank line and one with an empty body both give "". That is why the silent
// connection below is checked on the raw answer and not through this function.
std::string body_of(const std::string& answer) {
  auto end = answer.find("\r\n\r\n");
  return end == std::string::npos ? "" : answer.substr(end + 4);
}

// A single listener, expecting the state "S", takes the whole series of connections. Every refusal
// has to leave it waiting, or the next exchange would find nobody on the port.
TEST(SignInListener, AnswersStrayRequestsAndWaitsForTheRightOne) {
  auto listener = open_sign_in_listener("S");
  ASSERT_TRUE(listener) << listener.error();
  // The port has to be read before the listener is moved into the lambda below.
  const std::uint16_t port = listener->port();
  // Serving blocks, so it runs on its own thread while this one plays the browser. The lambda is
  // mutable because the listener it owns is moved out again. The 20 seconds bound the whole wait;
  // the 300 milliseconds bound reading from a connection that sends too little.
  auto served = std::async(std::launch::async, [l = std::move(*listener)]() mutable {
    return serve_sign_in_redirect(std::move(l), std::chrono::seconds(20), std::chrono::milliseconds(300));
  });
  const std::string host = "Host: 127.0.0.1:" + std::to_string(port) + "\r\n";
  struct Case {
    std::string request;
    const char* status;
    const char* body;
  };
  // The requests refused for their host carry the right path, code and state, so nothing but the
  // Host header can be the reason. The ones after them carry the accepted host and fail on path or
  // state: a missing state is answered 404, a different one 400.
  const Case cases[] = {
      {"GET /callback?code=abc&state=S HTTP/1.1\r\nHost: example.test:" + std::to_string(port) + "\r\n\r\n",
       "HTTP/1.1 400 Bad Request", "bad host"},
      {"GET /callback?code=abc&state=S HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", "HTTP/1.1 400 Bad Request", "bad host"},
      {"GET /callback?code=abc&state=S HTTP/1.1\r\nHOST: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n",
       "HTTP/1.1 400 Bad Request", "bad host"},
      {"GET /favicon.ico HTTP/1.1\r\n" + host + "\r\n", "HTTP/1.1 404 Not Found", "not found"},
      {"GET /callback?code=abc HTTP/1.1\r\n" + host + "\r\n", "HTTP/1.1 404 Not Found", "not found"},
      {"GET /callback?code=abc&state=T HTTP/1.1\r\n" + host + "\r\n", "HTTP/1.1 400 Bad Request", "state mismatch"},
      // A request line and then nothing: no Host header was read by the timeout.
      {"GET /callback?code=abc&state=S HTTP/1.1\r\n", "HTTP/1.1 400 Bad Request", "bad host"},
  };
  for (const auto& c : cases) {
    std::string answer = raw_exchange(port, c.request);
    EXPECT_EQ(status_line(answer), c.status) << c.request;
    EXPECT_EQ(body_of(answer), c.body) << c.request;
  }
  // Connected and closed at once: answered on the closed connection.
  EXPECT_EQ(body_of(raw_exchange(port, "", true)), "bad host");
  // Connected and silent: closed without an answer after the read timeout.
  EXPECT_EQ(raw_exchange(port, ""), "");

  std::string ok = raw_exchange(port, "GET /callback?state=S&code=a+b%2Fc&code=x%zz%4 HTTP/1.1\r\nHost: localhost:" +
                                          std::to_string(port) + "\r\n\r\n");
  EXPECT_EQ(status_line(ok), "HTTP/1.1 200 OK");
  EXPECT_NE(ok.find("Content-Length: " + std::to_string(core::signed_in_page().size()) + "\r\n"), std::string::npos);
  EXPECT_NE(body_of(ok).find("You're signed in"), std::string::npos);
  // The accepted redirect ends the serving, so get returns the code without waiting for the 20
  // seconds to pass.
  auto code = served.get();
  ASSERT_TRUE(code) << code.error();
  EXPECT_EQ(*code, "x%zz%4");  // the later code wins, malformed escapes kept
}

// Nobody connects, so serving can run on the test's own thread: it returns an error after 200
// milliseconds. No read timeout is passed, as no connection needs one.
TEST(SignInListener, TimesOut) {
  auto listener = open_sign_in_listener("S");
  ASSERT_TRUE(listener);
  EXPECT_EQ(serve_sign_in_redirect(std::move(*listener), std::chrono::milliseconds(200)).error(),
            "Timed out waiting for the browser.");
}

// Runs account jobs one at a time and looks at what they leave behind: events in a channel and a
// count of repaint requests. A test calls run, which returns once the job is over, and then
// events, which takes what was sent.
class AccountJobs : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { service_ = new TestService(); }
  static void TearDownTestSuite() { delete service_; }
  void SetUp() override {
    service_->reset();
    // A new channel for each test keeps events left unread by one from showing up in the next. The
    // sending end moves into the links handed to the jobs, the receiving end stays here.
    auto [sender, receiver] = base::make_channel<core::AuthEvent>();
    receiver_.emplace(std::move(receiver));
    links_.emplace(core::AuthJobLinks{service_->shared_transport(), service_->base_url(), std::move(sender),
                                      [this] { ++repaints_; }});
  }
  // Runs one job on its own thread, as the program does, and waits for it.
  template <class F>
  void run(F&& job) {
    // Joining before returning lets jobs capture the test's locals by reference, and means their
    // events are already in the channel when the test asks for them.
    std::thread(std::forward<F>(job)).join();
  }
  // Takes what is there without waiting, which is complete only because run has joined the job. It
  // also empties the channel, so a later call returns just the events sent since.
  std::vector<core::AuthEvent> events() {
    std::vector<core::AuthEvent> out;
    while (auto e = receiver_->try_recv()) out.push_back(std::move(*e));
    return out;
  }
  static TestService* service_;
  std::optional<base::Receiver<core::AuthEvent>> receiver_;
  std::optional<core::AuthJobLinks> links_;
  // Atomic because the repaint callback adds to it from the job's thread.
  std::atomic<int> repaints_ = 0;
};
TestService* AccountJobs::service_ = nullptr;

TEST_F(AccountJobs, BrowserSignInThroughTheLoopbackListener) {
  // The browser: asks the service's start address, which sends it back to
  // the listener with a one-time code, and follows that redirect.
  std::string authorize_url;
  // The request goes out on a detached thread so the opener returns at once; made inline, the
  // redirect to the listener would have to be answered while the opener is still running. That
  // thread takes its own copy of the URL because it may outlive this call.
  core::BrowserOpener browser = [&](const std::string& url) -> Result<void, std::string> {
    authorize_url = url;
    std::thread([url] {
      core::HttpRequest start;
      start.url = url;
      start.follow_redirects = true;
      CurlTransport().send(start);
    }).detach();
    return {};
  };
  run([&] { browser_sign_in_job(*links_, "google", {std::chrono::seconds(20), browser}); });
  auto got = events();
  ASSERT_EQ(got.size(), 1u);
  const auto* signed_in = std::get_if<core::auth_event::SignedIn>(&got[0]);
  // The streamed text is evaluated only if the assertion fails, so reading the event as Failed
  // does no harm when it is SignedIn.
  ASSERT_NE(signed_in, nullptr) << std::get<core::auth_event::Failed>(got[0]).text;
  EXPECT_EQ(signed_in->session.email, "google-user@example.test");
  EXPECT_EQ(repaints_, 1);
  EXPECT_NE(authorize_url.find("/api/auth/desktop/start?provider=google&port="), std::string::npos);

  // An opener that fails: its error text ends up behind the job's own prefix in the Failed event.
  core::BrowserOpener no_browser = [](const std::string&) -> Result<void, std::string> {
    return tl::unexpected(std::string("xdg-open exited with status 3"));
  };
  run([&] { browser_sign_in_job(*links_, "apple", {std::chrono::seconds(20), no_browser}); });
  got = events();
  EXPECT_EQ(std::get<core::auth_event::Failed>(got.at(0)).text,
            "Could not open your browser: xdg-open exited with status 3");
}

TEST_F(AccountJobs, EachJobSendsItsEvent) {
  service_->add_user("ivy@example.test", "pw", "ivy");
  run([this] { core::send_recovery_job(*links_, "  Ivy@Example.TEST "); });
  run([this] { core::email_sign_in_job(*links_, "ivy@example.test", "wrong"); });
  auto got = events();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(std::get<core::auth_event::RecoverySent>(got[0]).email, "ivy@example.test");
  EXPECT_EQ(testing::text_of(service_->requests().at(0), "body"), R"({"email":"ivy@example.test"})");
  EXPECT_EQ(std::get<core::auth_event::Failed>(got[1]).text, "Invalid e-mail or password.");

  // Mailing the instructions again fails as a reset failure.
  service_->script("POST", "/api/auth/email/forgot-password", 500, "Mail is down.", "text/plain");
  run([this] { core::resend_recovery_job(*links_, "ivy@example.test"); });
  EXPECT_EQ(std::get<core::auth_event::ResetFailed>(events().at(0)).text, "Mail is down.");
}

TEST_F(AccountJobs, RefreshAndInvitationsStayQuietOnTrouble) {
  std::string token = service_->add_user("jo@example.test", "pw", "jo");
  run([&] { core::account_refresh_job(*links_, token); });
  run([&] { core::account_refresh_job(*links_, "expired"); });
  auto got = events();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(std::get<core::auth_event::AccountRefreshed>(got[0]).session.username, "jo");
  EXPECT_TRUE(std::holds_alternative<core::auth_event::SignedOut>(got[1]));

  repaints_ = 0;
  // The body says the user is not authenticated, but the status is 500. The job must not take that
  // for a sign-out, as it does with the refused token above.
  service_->script("GET", "/api/user/me", 500, R"({"authenticated":false})");
  run([&] { core::account_refresh_job(*links_, token); });
  // A copy, so that links_ keeps the address of the running service. The test counts on nothing
  // listening on port 9 of this machine.
  auto unreachable = *links_;
  unreachable.base_url = "http://127.0.0.1:9";
  run([&] { core::account_refresh_job(unreachable, token); });
  EXPECT_TRUE(events().empty());  // the session stays
  // Each of the two failed refreshes still asks for a repaint, although neither sends an event. A
  // failed invitations job, below, asks for none.
  EXPECT_EQ(repaints_, 2);

  repaints_ = 0;
  service_->script("GET", "/api/invitations", 503, "");
  run([&] { core::invitations_job(*links_, token); });
  EXPECT_TRUE(events().empty());
  EXPECT_EQ(repaints_, 0);
}

}  // namespace
}  // namespace tolvarine::platform
