/*
 * Sends each crash report to a server as one binary WebSocket message, over TLS for wss.
 * send_crash_report does the blocking work under a deadline, and its callers differ in who waits.
 * The crash sink waits a limited time for a worker thread, submit_error_report does not wait, and
 * send_kept_crash_reports sends files from earlier runs one by one in the calling thread. The user
 * name and the destination are stored beforehand, each under its own mutex, so that the sink can
 * read them when the process is going down.
 */
#include "tolvarine/platform/crash/sending.hpp"

#include <algorithm>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <cstdio>
#include <future>
#include <mutex>
#include <thread>

#include "tolvarine/base/files.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/account/service.hpp"
#include "tolvarine/platform/crash/redact.hpp"
#include "tolvarine/platform/crash/report.hpp"
#include "tolvarine/platform/links/join_link.hpp"
#include "tolvarine/platform/links/service.hpp"
#include "tolvarine/platform/test_run/session.hpp"

namespace tolvarine::platform {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

std::mutex user_lock;
std::string published_user;
std::mutex destination_lock;
std::string report_destination;

// The sink that the terminate handler calls. It copies the destination so that the lock is not
// held during the network exchange; an empty destination means there is nowhere to send.
void send_from_hook(const std::string& report) {
  std::string url;
  {
    std::lock_guard lock(destination_lock);
    url = report_destination;
  }
  if (!url.empty()) send_crash_report_and_wait(std::move(url), crash_report_payload(crash_report_user(), report));
}

struct ParsedUrl {
  bool secure = false;
  std::string host;
  std::string port;
  std::string target;
};

// Splits a WebSocket URL and gives nothing for other schemes. After the scheme, "host:9000?b=1#c"
// gives host "host", port "9000" and target "/?b=1": a slash is put before a bare query, and the
// fragment is dropped because it is not sent to servers.
std::optional<ParsedUrl> parse_ws_url(std::string_view url) {
  ParsedUrl parsed;
  if (url.starts_with("wss://")) {
    parsed.secure = true;
    url.remove_prefix(6);
  } else if (url.starts_with("ws://")) {
    url.remove_prefix(5);
  } else {
    return std::nullopt;
  }
  auto path = url.find_first_of("/?#");
  std::string_view authority = url.substr(0, path);
  parsed.target = path == std::string_view::npos ? "/" : std::string(url.substr(path));
  if (parsed.target.starts_with("?")) parsed.target.insert(0, "/");
  if (auto hash = parsed.target.find('#'); hash != std::string::npos) parsed.target.resize(hash);
  // A URL with a user part is refused, not stripped of it.
  if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;
  // An IPv6 address holds colons itself, so the bracketed form must be handled before the split at
  // the last colon. The host is kept without its brackets, as the resolver takes it.
  if (authority.starts_with("[")) {
    auto close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    parsed.host = std::string(authority.substr(1, close - 1));
    std::string_view rest = authority.substr(close + 1);
    parsed.port = rest.starts_with(":") ? std::string(rest.substr(1)) : "";
  } else if (auto colon = authority.rfind(':'); colon != std::string_view::npos) {
    parsed.host = std::string(authority.substr(0, colon));
    parsed.port = std::string(authority.substr(colon + 1));
  } else {
    parsed.host = std::string(authority);
  }
  // Also covers a colon with nothing after it, as in "host:".
  if (parsed.port.empty()) parsed.port = parsed.secure ? "443" : "80";
  return parsed;
}

// Runs the exchange on the stream under one deadline for the whole of it.
template <class Socket>
bool exchange(asio::io_context& io, websocket::stream<Socket>& ws, const ParsedUrl& url, const core::Bytes& payload,
              std::chrono::steady_clock::time_point deadline) {
  // A context that has run out of work stays stopped until restart, and run_until would then
  // return at once. If it is not stopped afterwards, an operation is still pending at the
  // deadline. Closing the socket cancels that operation, and the short extra run lets its handler
  // finish while the locals it refers to still exist.
  auto run_until_deadline = [&]() {
    io.restart();
    io.run_until(deadline);
    if (!io.stopped()) {
      beast::get_lowest_layer(ws).close();
      io.restart();
      io.run_for(std::chrono::milliseconds(100));
      return false;
    }
    return true;
  };
  bool sent = false;
  boost::system::error_code ec;
  ws.async_handshake(url.host + ":" + url.port, url.target, [&](boost::system::error_code e) { ec = e; });
  if (!run_until_deadline() || ec) return false;
  ws.binary(true);
  // The buffer only points at the payload, which must stay alive until the write has ended; the
  // run below blocks until then.
  ws.async_write(asio::buffer(payload), [&](boost::system::error_code e, std::size_t) { sent = !e; });
  if (!run_until_deadline()) return false;
  ws.async_close(websocket::close_code::none, [](boost::system::error_code) {});
  // The result is ignored: the message has been written by now, and a failed closing handshake
  // does not change that.
  run_until_deadline();
  return sent;
}

}  // namespace

void publish_crash_report_user(std::string name) {
  // A blank name leaves the one published earlier in place.
  if (base::is_blank(name)) return;
  std::lock_guard lock(user_lock);
  published_user = std::move(name);
}

std::string crash_report_user() {
  std::lock_guard lock(user_lock);
  return published_user.empty() ? "Anonymous" : published_user;
}

core::Bytes crash_report_payload(std::string_view user, std::string_view report_text) {
  core::msg::CrashReport report;
  report.user = std::string(user);
  report.os = std::string(kPlatformName);
  report.backtrace = std::string(report_text);
  return core::encode_message_payload(core::MessagePayload{std::move(report)});
}

std::optional<std::string> crash_report_destination(const EnvLookup& env) {
  std::string url = sync_server_url(env);
  // During a test session reports may go only to a local test server; for another URL there is no
  // destination.
  if (test_session_active() && !core::is_local_test_server_url(url)) return std::nullopt;
  return url;
}

bool send_crash_report(const std::string& url_text, const core::Bytes& payload, std::chrono::milliseconds time_limit) {
  auto url = parse_ws_url(url_text);
  if (!url) return false;
  // One fixed point in time covers resolving, connecting, TLS and the exchange. With a limit of 10
  // seconds, a lookup that takes 3 leaves 7 for the rest.
  const auto deadline = std::chrono::steady_clock::now() + time_limit;
  asio::io_context io;
  tcp::resolver resolver(io);
  boost::system::error_code ec;
  tcp::resolver::results_type endpoints;
  resolver.async_resolve(url->host, url->port, [&](boost::system::error_code e, tcp::resolver::results_type r) {
    ec = e;
    endpoints = std::move(r);
  });
  io.run_until(deadline);
  // A context that is not stopped still waits for the resolver, so time has run out. The same test
  // follows each step below.
  if (!io.stopped() || ec) return false;
  try {
    if (!url->secure) {
      websocket::stream<beast::tcp_stream> ws(io);
      beast::get_lowest_layer(ws).async_connect(endpoints,
                                                [&](boost::system::error_code e, const tcp::endpoint&) { ec = e; });
      io.restart();
      io.run_until(deadline);
      if (!io.stopped() || ec) return false;
      return exchange(io, ws, *url, payload, deadline);
    }
    asio::ssl::context tls(asio::ssl::context::tls_client);
    tls.set_default_verify_paths();
    tls.set_verify_mode(asio::ssl::verify_peer);
    websocket::stream<beast::ssl_stream<beast::tcp_stream>> ws(io, tls);
    // Names the host in the TLS greeting, so that a server with several hosts can present the
    // right certificate.
    if (!SSL_set_tlsext_host_name(ws.next_layer().native_handle(), url->host.c_str())) return false;
    // verify_peer checks the certificate chain; this adds that the certificate was issued for this
    // host. Without it a valid certificate for another host would pass.
    ws.next_layer().set_verify_callback(asio::ssl::host_name_verification(url->host));
    beast::get_lowest_layer(ws).async_connect(endpoints,
                                              [&](boost::system::error_code e, const tcp::endpoint&) { ec = e; });
    io.restart();
    io.run_until(deadline);
    if (!io.stopped() || ec) return false;
    ws.next_layer().async_handshake(asio::ssl::stream_base::client, [&](boost::system::error_code e) { ec = e; });
    io.restart();
    io.run_until(deadline);
    if (!io.stopped() || ec) return false;
    return exchange(io, ws, *url, payload, deadline);
  } catch (const std::exception&) {
    return false;
  }
}

void send_crash_report_and_wait(std::string url, core::Bytes payload, std::chrono::milliseconds wait) {
  // Shared, because the worker may still be sending after the caller has stopped waiting and
  // returned. The URL and the payload belong to the worker for the same reason.
  auto done = std::make_shared<std::promise<void>>();
  auto finished = done->get_future();
  try {
    std::thread([url = std::move(url), payload = std::move(payload), done] {
      send_crash_report(url, payload);
      done->set_value();
    }).detach();
  } catch (const std::system_error&) {
    return;  // no thread: the report is lost
  }
  finished.wait_for(wait);
}

void submit_error_report(std::string text, std::string user, std::string destination, bool scripted_test) {
  if (scripted_test) {
    std::fprintf(stderr, "[crash-report suppressed] %s\n", text.c_str());
    return;
  }
  try {
    // The captures are made before the thread starts, so the redaction runs in the calling thread.
    std::thread([text = redact_crash_lines(text), user = std::move(user), destination = std::move(destination)] {
      send_crash_report(destination, crash_report_payload(user, text));
    }).detach();
  } catch (const std::system_error&) {
  }
}

void send_crash_reports_to(std::string url) {
  {
    std::lock_guard lock(destination_lock);
    report_destination = std::move(url);
  }
  // Set after the destination, so that on the first call the sink cannot run before there is a URL
  // to read.
  set_crash_report_sink(&send_from_hook);
}

std::size_t send_kept_crash_reports(const std::filesystem::path& folder, const std::string& url,
                                    std::string_view user) {
  // A report is a page of text; anything much larger is not one of ours.
  constexpr std::uint64_t kLargestReport = 1 << 20;
  std::error_code ec;
  std::vector<std::filesystem::path> kept;
  // A folder that cannot be opened gives an empty loop and a result of 0. The paths are gathered
  // first, so that no file is removed while the folder is being read. This process's own report
  // path is left out.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("crash-") && name.ends_with(".txt") && entry.path() != crash_report_path())
      kept.push_back(entry.path());
  }
  // Sorted as text, not by number: "crash-10.txt" comes before "crash-9.txt".
  std::sort(kept.begin(), kept.end());
  std::size_t sent = 0;
  for (const auto& path : kept) {
    auto bytes = base::read_regular_file(path, kLargestReport);
    if (!bytes) continue;
    const std::string text(bytes->begin(), bytes->end());
    // A report that could not be sent keeps its file, so a later call can try it again.
    if (!send_crash_report(url, crash_report_payload(user, redact_crash_lines(text)))) continue;
    std::filesystem::remove(path, ec);
    ++sent;
  }
  return sent;
}

}  // namespace tolvarine::platform
