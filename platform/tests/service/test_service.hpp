#pragma once
// The local test service (tests/service/serve.py) started on a free
// loopback port for one test suite, and its "/_test/..." controls.

#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>

#include "tolvarine/core/account/http.hpp"
#include "tolvarine/core/room/message.hpp"

namespace tolvarine::platform::testing {

class TestService {
 public:
  // Starts the service; throws when it cannot (the suite then fails).
  TestService();
  ~TestService();
  TestService(const TestService&) = delete;
  TestService& operator=(const TestService&) = delete;

  const std::string& base_url() const { return base_url_; }
  core::HttpTransport& transport() { return *transport_; }
  std::shared_ptr<core::HttpTransport> shared_transport() { return transport_; }

  // A control call; its parsed reply.
  core::JsonValue control(std::string_view method, std::string_view path, std::string body = "");
  void reset();
  // A verified (or not) account; its session token.
  std::string add_user(std::string_view email, std::string_view password, std::string_view username,
                       bool verified = true);
  // The last code the service mailed to the address.
  std::string mailed_code(std::string_view email);
  // The next `times` answers of the method and path.
  void script(std::string_view method, std::string_view path, int status, std::string_view body,
              std::string_view content_type = "application/json", int times = 1);
  // The next request of the method and path held back `delay_ms`, then
  // answered as the service always answers it.
  void hold(std::string_view method, std::string_view path, int delay_ms);
  // The next request of the method and path held back until `let_go`, then
  // answered as the service always answers it.
  void hold_until_let_go(std::string_view method, std::string_view path);
  void let_go(std::string_view method, std::string_view path);
  // The requests received so far (method, path, query, headers, body).
  core::JsonValue::Array requests();

  // The crash-report websocket ("/ws/") as the program's live-room address.
  std::string crash_url() const { return "ws" + base_url_.substr(4) + "/ws/"; }
  // What came to it: each frame's report decoded, whether the last
  // connection was closed by its client, and the query of its address.
  struct CrashReports {
    std::vector<core::msg::CrashReport> reports;
    bool closed = false;
    std::string query;
  };
  CrashReports crash_reports();

 private:
  pid_t pid_ = -1;
  int stdin_fd_ = -1;
  std::string base_url_;
  std::shared_ptr<core::HttpTransport> transport_;
};

// A member text of a reply, empty when absent.
std::string text_of(const core::JsonValue& value, std::string_view key);

}  // namespace tolvarine::platform::testing
