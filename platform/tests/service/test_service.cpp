/*
 * Runs the Python test service as a child process and drives it over HTTP on the loopback address.
 * The constructor spawns the child with two pipes, one bringing back the line that names its port,
 * the other held open as its standard input until the destructor. The test controls then go
 * through one path: a JSON body or a query is built, control() sends it and parses the answer, and
 * the wanted member is picked out. A failed control surfaces as an exception, even where the reply
 * itself is dropped.
 */
#include "service/test_service.hpp"

#include <openssl/evp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "test_paths.hpp"
#include "tolvarine/base/json_reader.hpp"
#include "tolvarine/core/account/moderation.hpp"
#include "tolvarine/platform/http/curl_transport.hpp"

extern char** environ;

namespace tolvarine::platform::testing {

TestService::TestService() : transport_(curl_transport()) {
  int out[2];
  int in[2];
  if (::pipe(out) != 0 || ::pipe(in) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  // The child must not keep the parent's ends: with its own copy of in[1] open, it would never see
  // end of file on standard input.
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, in[1]);
  // The argument array takes mutable char pointers, so the paths are copied into strings that
  // outlive the spawn call.
  std::string python = TOLVARINE_PYTHON;
  std::string script = TOLVARINE_TEST_SERVICE;
  char* argv[] = {python.data(), script.data(), nullptr};
  int rc = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ::close(in[0]);
  // Nothing is written here; holding the end open keeps the child's standard input from ending.
  stdin_fd_ = in[1];
  if (rc != 0) throw std::runtime_error("the test service could not start");
  std::string line;
  // Reads byte by byte up to the first newline. The parent's copy of out[1] is closed by now, so a
  // child that dies early ends the loop instead of blocking it.
  char c = 0;
  while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
  ::close(out[0]);
  if (!line.starts_with("port ")) throw std::runtime_error("the test service did not start: " + line);
  base_url_ = "http://127.0.0.1:" + line.substr(5);
}

// Ends the child's input, asks it to terminate, then blocks until it has exited, so no zombie
// remains.
TestService::~TestService() {
  if (stdin_fd_ >= 0) ::close(stdin_fd_);
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
}

core::JsonValue TestService::control(std::string_view method, std::string_view path, std::string body) {
  core::HttpRequest request;
  request.method = std::string(method);
  request.url = base_url_ + std::string(path);
  // An empty body leaves json_body unset, as the GET controls need.
  if (!body.empty()) request.json_body = std::move(body);
  auto answer = transport_->send(request);
  if (!answer || answer->status != 200) throw std::runtime_error("test service control failed: " + std::string(path));
  auto value = base::json::read_document<core::JsonValue>(answer->body);
  if (!value) throw std::runtime_error("test service control answered no JSON");
  return std::move(*value);
}

void TestService::reset() { control("POST", "/_test/reset"); }

std::string TestService::add_user(std::string_view email, std::string_view password, std::string_view username,
                                  bool verified) {
  base::json::Writer w;
  w.begin_object();
  w.key("email");
  w.string(email);
  w.key("password");
  w.string(password);
  w.key("username");
  w.string(username);
  w.key("verified");
  w.boolean(verified);
  w.end_object();
  return text_of(control("POST", "/_test/users", w.take()), "token");
}

std::string TestService::mailed_code(std::string_view email) {
  // The address is percent-encoded because a raw "&" in it would end the query value.
  return text_of(control("GET", "/_test/mail?email=" + core::percent_encode_segment(email)), "code");
}

void TestService::script(std::string_view method, std::string_view path, int status, std::string_view body,
                         std::string_view content_type, int times) {
  base::json::Writer w;
  w.begin_object();
  w.key("method");
  w.string(method);
  w.key("path");
  w.string(path);
  w.key("status");
  w.signed_integer(status);
  w.key("body");
  // The scripted body travels as a JSON string, so it need not be valid JSON itself.
  w.string(body);
  w.key("content_type");
  w.string(content_type);
  w.key("times");
  w.signed_integer(times);
  w.end_object();
  control("POST", "/_test/script", w.take());
}

namespace {

// A request of the method and path as a control's body, with one more
// number member when `key` is not empty.
std::string request_body(std::string_view method, std::string_view path, std::string_view key = {}, int value = 0) {
  base::json::Writer w;
  w.begin_object();
  w.key("method");
  w.string(method);
  w.key("path");
  w.string(path);
  if (!key.empty()) {
    w.key(key);
    w.signed_integer(value);
  }
  w.end_object();
  return w.take();
}

}  // namespace

void TestService::hold(std::string_view method, std::string_view path, int delay_ms) {
  control("POST", "/_test/script", request_body(method, path, "delay_ms", delay_ms));
}

void TestService::hold_until_let_go(std::string_view method, std::string_view path) {
  control("POST", "/_test/script", request_body(method, path, "until_let_go", 1));
}

void TestService::let_go(std::string_view method, std::string_view path) {
  control("POST", "/_test/let_go", request_body(method, path));
}

core::JsonValue::Array TestService::requests() {
  auto reply = control("GET", "/_test/requests");
  // The list belongs to the local reply, so it is returned as a copy.
  const auto* list = core::json_array(reply, "requests");
  return list ? *list : core::JsonValue::Array{};
}

namespace {

core::Bytes base64_bytes(std::string_view text) {
  // Each four characters decode to three bytes, with padding counted as zero bytes that are
  // trimmed below: "TWE=" decodes to 3 bytes, less 1 for the pad, leaving "Ma".
  core::Bytes out((text.size() / 4) * 3);
  const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                static_cast<int>(text.size()));
  const std::size_t pad = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
  out.resize(static_cast<std::size_t>(std::max(n, 0)) - pad);
  return out;
}

}  // namespace

TestService::CrashReports TestService::crash_reports() {
  auto reply = control("GET", "/_test/crash_reports");
  CrashReports out;
  for (const auto& report : *core::json_array(reply, "reports")) {
    // Overwritten for each connection, so the last one's values remain, while decoded frames
    // accumulate across them.
    out.closed = core::json_bool(report, "closed").value_or(false);
    out.query = text_of(report, "query");
    for (const auto& frame : *core::json_array(report, "frames")) {
      auto decoded = core::decode_message_payload(base64_bytes(std::get<std::string>(frame.data)));
      // A frame that does not decode is skipped, so there can be fewer reports than frames.
      if (decoded) out.reports.push_back(std::get<core::msg::CrashReport>(*decoded));
    }
  }
  return out;
}

// Returns its own copy, which lets callers pass a temporary reply.
std::string text_of(const core::JsonValue& value, std::string_view key) {
  return std::string(core::json_text(value, key).value_or(""));
}

}  // namespace tolvarine::platform::testing
