/*
 * Carries a browser sign-in from start to end on the thread that calls browser_sign_in_job(). It
 * opens a local port, sends the browser to an address that names this port, a state and a PKCE
 * challenge, and waits for the redirect that brings a code. The code and the verifier are then
 * exchanged for a session. The listener must exist before the address is built, and it is closed
 * before the exchange begins. Success or failure leaves as one event.
 */
#include "tolvarine/platform/account/sign_in_listener.hpp"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <optional>
#include <thread>
#include <vector>

#include "tolvarine/platform/desktop/open_with.hpp"

namespace tolvarine::platform {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

struct SignInListener::Impl {
  asio::io_context io;
  // Declared after `io`, so it is built on a living context and destroyed before it.
  tcp::acceptor acceptor{io};
  std::uint16_t port = 0;
  std::string state;
};

SignInListener::SignInListener(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SignInListener::~SignInListener() = default;
SignInListener::SignInListener(SignInListener&&) noexcept = default;
SignInListener& SignInListener::operator=(SignInListener&&) noexcept = default;
std::uint16_t SignInListener::port() const { return impl_->port; }
const std::string& SignInListener::expected_state() const { return impl_->state; }

Result<SignInListener, std::string> open_sign_in_listener(std::string state) {
  auto impl = std::make_unique<SignInListener::Impl>();
  impl->state = std::move(state);
  boost::system::error_code ec;
  // Port 0 lets the system pick a free port, and the loopback address takes connections from this
  // machine only.
  tcp::endpoint endpoint(asio::ip::make_address_v4("127.0.0.1"), 0);
  impl->acceptor.open(endpoint.protocol(), ec);
  if (!ec) impl->acceptor.bind(endpoint, ec);
  // From here the system queues connections, so a browser that is quicker than the first accept is
  // not turned away.
  if (!ec) impl->acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) return tl::unexpected(ec.message());
  // The number is known only after the bind. It goes into the sign-in address and into the check
  // of each request.
  impl->port = impl->acceptor.local_endpoint(ec).port();
  if (ec) return tl::unexpected(ec.message());
  return SignInListener(std::move(impl));
}

namespace {

// What one connection sent, line by line: whether the request line came
// whole (or the stream ended), and the header lines before an empty one.
struct ReadRequest {
  bool request_line_read = false;
  std::string request_line;
  std::vector<std::string> header_lines;
};

// A read of the connection that gives up after the timeout without closing
// it (an answer may still be written).
ReadRequest read_request(asio::io_context& io, tcp::socket& socket, std::chrono::milliseconds read_timeout) {
  ReadRequest request;
  // One read may bring several lines; what follows the current one stays here for the next call.
  std::string pending;
  bool ended = false;
  auto next_line = [&](std::string& line) -> bool {
    // A line up to "\n" (kept without its line end); at the end of the
    // stream whatever is left. False on a read failure or timeout.
    while (true) {
      if (auto nl = pending.find('\n'); nl != std::string::npos) {
        line = pending.substr(0, nl);
        pending.erase(0, nl + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
      }
      // After the end of the stream the remainder counts as a line, even an empty one. "GET /
      // HTTP/1.1" without a line end, followed by a close, is thus a whole request line.
      if (ended) {
        line = std::move(pending);
        pending.clear();
        return true;
      }
      // Looked at only while no line end is in sight and before a read of at most 8192 bytes, so
      // `pending` never exceeds 16384 + 8192 = 24576 bytes.
      if (pending.size() > 16384) return false;
      char buffer[8192];
      boost::system::error_code ec;
      std::size_t got = 0;
      asio::steady_timer timer(io, read_timeout);
      // The timer and the read cancel each other. Whichever finishes first ends the other, so
      // run() returns with both handlers done and none left holding references to these locals.
      timer.async_wait([&](boost::system::error_code e) {
        if (!e) socket.cancel();
      });
      socket.async_read_some(asio::buffer(buffer), [&](boost::system::error_code e, std::size_t n) {
        ec = e;
        got = n;
        timer.cancel();
      });
      // The previous run() left the context stopped for want of work; without the restart the next
      // one would return at once.
      io.restart();
      io.run();
      pending.append(buffer, got);
      // The end of the stream is no failure: the loop goes round once more and hands out what is
      // left.
      if (ec == asio::error::eof) ended = true;
      else if (ec) return false;
    }
  };
  if (!next_line(request.request_line)) return request;
  request.request_line_read = true;
  std::string line;
  while (!(ended && pending.empty()) && next_line(line)) {
    if (line.find_first_not_of(" \t\r\n\f\v") == std::string::npos) break;
    request.header_lines.push_back(line);
  }
  return request;
}

}  // namespace

// Owns the listener, so the port closes on every return.
Result<std::string, std::string> serve_sign_in_redirect(SignInListener listener, std::chrono::milliseconds time_limit,
                                                        std::chrono::milliseconds read_timeout) {
  auto& impl = *listener.impl_;
  boost::system::error_code ec;
  // A blocking accept would never come back to look at the deadline. This way the loop wakes about
  // every 80 ms while nobody connects.
  impl.acceptor.non_blocking(true, ec);
  if (ec) return tl::unexpected(ec.message());
  const auto deadline = std::chrono::steady_clock::now() + time_limit;
  while (true) {
    if (std::chrono::steady_clock::now() >= deadline)
      return tl::unexpected(std::string("Timed out waiting for the browser."));
    tcp::socket socket(impl.io);
    impl.acceptor.accept(socket, ec);
    if (ec == asio::error::would_block || ec == asio::error::try_again) {
      std::this_thread::sleep_for(std::chrono::milliseconds(80));
      continue;
    }
    if (ec) return tl::unexpected(ec.message());
    socket.non_blocking(false, ec);
    ReadRequest request = read_request(impl.io, socket, read_timeout);
    if (!request.request_line_read) continue;  // closed without an answer
    std::optional<std::string_view> host;
    for (const auto& line : request.header_lines)
      if (auto value = core::host_header_value(line)) host = value;
    auto verdict = core::judge_callback_request(request.request_line, host, impl.port, impl.state);
    // Kept apart and not looked at: a code that has arrived counts even if the browser closes
    // before it reads the answer.
    boost::system::error_code write_error;
    asio::write(socket, asio::buffer(verdict.answer), write_error);
    socket.shutdown(tcp::socket::shutdown_both, write_error);
    // A request without a code gets its answer, and the wait goes on under the same deadline.
    if (verdict.code) return std::move(*verdict.code);
  }
}

void browser_sign_in_job(core::AuthJobLinks links, std::string provider, BrowserSignInOptions options) {
  // Sends before it asks for the repaint, so the event is already in the channel when the window
  // wakes.
  auto finish = [&](core::AuthEvent event) {
    links.sender.send(std::move(event));
    if (links.repaint) links.repaint();
  };
  auto random = core::secure_random_bytes();
  // The verifier stays in this function until the exchange; the browser's address carries only the
  // challenge made from it.
  std::string verifier = core::pkce_random_string(random, 64);
  std::string challenge = core::pkce_s256_challenge(verifier);
  std::string state = core::pkce_random_string(random, 32);
  auto listener = open_sign_in_listener(state);
  if (!listener)
    return finish(core::auth_event::Failed{"Could not open a local port for sign-in: " + listener.error()});
  std::string url = core::desktop_authorize_url(links.base_url, provider, listener->port(), challenge, state);
  auto opener = options.open_browser ? options.open_browser : core::BrowserOpener(&open_in_browser);
  if (auto opened = opener(url); !opened)
    return finish(core::auth_event::Failed{"Could not open your browser: " + opened.error()});
  auto code = serve_sign_in_redirect(std::move(*listener), options.time_limit);
  if (!code) return finish(core::auth_event::Failed{code.error()});
  auto session = core::exchange_desktop_code(*links.transport, links.base_url, *code, verifier);
  if (!session) return finish(core::auth_event::Failed{session.error()});
  finish(core::auth_event::SignedIn{std::move(*session)});
}

}  // namespace tolvarine::platform
