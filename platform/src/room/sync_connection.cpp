#include "tolvarine/platform/room/sync_connection.hpp"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/ssl.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "tolvarine/platform/links/join_link.hpp"

namespace tolvarine::platform {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using asio::awaitable;
using asio::use_awaitable;
using Clock = std::chrono::steady_clock;

namespace sync_detail {

// Messages to send. The thread installs a waker that posts to its loop; it
// is called under the lock, so it never runs after the thread cleared it.
struct CommandQueue {
  std::mutex mutex;
  std::deque<core::MessagePayload> queue;
  bool senders_gone = false;
  bool receiver_closed = false;
  bool reconnect_wanted = false;
  std::function<void()> waker;

  bool push(core::MessagePayload message) {
    std::lock_guard lock(mutex);
    if (receiver_closed) return false;
    queue.push_back(std::move(message));
    if (waker) waker();
    return true;
  }
  bool request_reconnect() {
    std::lock_guard lock(mutex);
    if (receiver_closed) return false;
    reconnect_wanted = true;
    if (waker) waker();
    return true;
  }
  void close_senders() {
    std::lock_guard lock(mutex);
    senders_gone = true;
    if (waker) waker();
  }
};

struct SenderToken {
  std::shared_ptr<CommandQueue> queue;
  explicit SenderToken(std::shared_ptr<CommandQueue> q) : queue(std::move(q)) {}
  SenderToken(const SenderToken&) = delete;
  SenderToken& operator=(const SenderToken&) = delete;
  ~SenderToken() { queue->close_senders(); }
};

struct Inbox {
  std::mutex mutex;
  std::vector<core::MessagePayload> messages;
  bool receiver_closed = false;
  bool sender_gone = false;

  // False when the program has let the inbox go; the message is dropped.
  bool push(core::MessagePayload message) {
    std::lock_guard lock(mutex);
    if (receiver_closed) return false;
    messages.push_back(std::move(message));
    return true;
  }
  bool closed_by_receiver() {
    std::lock_guard lock(mutex);
    return receiver_closed;
  }
};

}  // namespace sync_detail

bool CommandSender::send(core::MessagePayload message) { return token_ && token_->queue->push(std::move(message)); }

bool CommandSender::reconnect() { return token_ && token_->queue->request_reconnect(); }

InboundReceiver& InboundReceiver::operator=(InboundReceiver&& other) noexcept {
  if (this != &other) {
    close();
    inbox_ = std::move(other.inbox_);
  }
  return *this;
}

InboundReceiver::~InboundReceiver() { close(); }

std::vector<core::MessagePayload> InboundReceiver::drain() {
  std::vector<core::MessagePayload> out;
  if (!inbox_) return out;
  std::lock_guard lock(inbox_->mutex);
  out.swap(inbox_->messages);
  return out;
}

bool InboundReceiver::finished() const {
  if (!inbox_) return true;
  std::lock_guard lock(inbox_->mutex);
  return inbox_->sender_gone && inbox_->messages.empty();
}

void InboundReceiver::close() {
  if (!inbox_) return;
  {
    std::lock_guard lock(inbox_->mutex);
    inbox_->receiver_closed = true;
    inbox_->messages.clear();
  }
  inbox_.reset();
}

namespace {

constexpr std::size_t kLargestMessage = 268'435'456;
constexpr std::size_t kWriteBuffer = 131'072;
// The most read of a message at a time, so that a large one shows it is
// still arriving.
constexpr std::size_t kReadPiece = 1'048'576;
// The attempts in a row whose certificate was refused that end a room
// connection: with the usual delays, those of the doubling series up to its
// cap, 15.5 seconds.
constexpr int kCertificateRefusals = 6;
// A Yjs update that carries nothing: no structs, no deletions.
constexpr std::size_t kEmptyUpdateSize = 2;

struct Task {
  core::MessagePayload first_message;
  std::optional<WebsocketAddress> address;
  std::shared_ptr<LiveConnectionHandles> handles;
  std::function<void()> repaint;
  std::shared_ptr<sync_detail::CommandQueue> commands;
  std::shared_ptr<sync_detail::Inbox> inbox;
  SyncTiming timing;
  asio::io_context* io = nullptr;
  // The wait between two connection attempts, while it runs.
  asio::steady_timer* pause = nullptr;
  asio::ssl::context* tls = nullptr;
  // Woken by the command queue's waker; expires at the next ping otherwise.
  asio::steady_timer* wake = nullptr;
  // Set when one loop of the connection has ended: the other stops too.
  bool abandon = false;
  // The last attempt's TLS handshake refused the service's certificate.
  bool refused_certificate = false;
  // Closes the socket of the running connection; empty between connections.
  std::function<void()> close_socket;
  // When the pong of the ping last written is due; none while every ping
  // has been answered.
  std::optional<Clock::time_point> pong_due;
  // Wakes the watch of the running connection when a ping has been written.
  asio::steady_timer* watch = nullptr;
  // When the running connection was made, and whether it has shown itself
  // healthy (the service sent a message, or it held `healthy_after`).
  Clock::time_point connected_at{};
  bool proven = false;
  // When the room is due to have said something after the oldest document
  // update written since it last did; none while nothing waits for it.
  std::optional<Clock::time_point> confirm_due;
  // The bound that `confirm_due` is set with; doubled after each loss it
  // causes, up to eight times its first value.
  std::chrono::milliseconds confirm_bound{};
  // The running connection ended because the room said nothing after an update.
  bool confirm_lapsed = false;
  // The last message written was a resync's state vector.
  bool resync_written = false;
  // The state vector of the last resync written on the running connection:
  // the question a room must answer (with what the program lacks).
  std::optional<core::MessagePayload> last_resync;
  // The bound lapsed and the room has been (or is about to be) asked for
  // its answer; `confirm_due` is then the answer's bound.
  bool asking = false;
  // The send loop is to write the question.
  bool ask_wanted = false;

  void ping_written() {
    if (pong_due) return;
    pong_due = Clock::now() + timing.pong_timeout;
    if (watch) watch->cancel();
  }
  void pong_heard() { pong_due.reset(); }
  // Part of a message has come: the pong may be waiting behind the rest.
  void message_arriving() {
    if (pong_due) pong_due = std::max(*pong_due, Clock::now() + timing.pong_timeout);
    if (confirm_due) confirm_due = std::max(*confirm_due, Clock::now() + confirm_bound);
  }
  // A document update that changes something waits for the room to speak.
  // The whole document that follows a resync on a connection the service has
  // already answered goes over a link just shown to carry the room's frames:
  // a room where nobody speaks would otherwise lose every connection made
  // again for the resync of the last one.
  void written(const core::MessagePayload& message) {
    const bool after_resync = std::exchange(resync_written, std::holds_alternative<core::msg::Resync>(message));
    if (resync_written) last_resync = message;
    const auto* update = std::get_if<core::msg::SyncUpdate>(&message);
    if (!update || update->crdt_delta.size() <= kEmptyUpdateSize || confirm_due || (after_resync && proven)) return;
    confirm_due = Clock::now() + confirm_bound;
    if (watch) watch->cancel();
  }
  // A whole message came from the service: the link carries the room's
  // frames, and whatever was written before has been answered.
  void message_heard() {
    proven = true;
    if (confirm_due && Clock::now() - connected_at >= timing.healthy_after) confirm_bound = timing.confirm_timeout;
    confirm_due.reset();
    asking = ask_wanted = false;
  }
  // The room said nothing within the bound after an update. Nobody else may
  // be speaking: the room is asked for an answer it owes (the state vector
  // of the connection's resync again, answered with what the program
  // lacks), and only when that too goes unanswered within the bound is the
  // link taken for dead. False when it is dead.
  bool confirm_lapsed_ask() {
    if (asking || !last_resync) return false;
    asking = ask_wanted = true;
    confirm_due = Clock::now() + confirm_bound;
    wake->cancel();
    return true;
  }

  // The command queue changed: the send loop looks again, and a reconnection
  // asked for ends the connection at once, whatever the websocket is busy
  // with (one asked for between connections is done with: the next one is
  // being made). A closed queue ends it once what was queued before has
  // been written (the send loop ends then): the changes the program made
  // before it let the room go reach the room.
  void woken() {
    wake->cancel();
    const bool reconnect = take_reconnect();
    if (close_socket && (reconnect || (commands_closed() && !flushing()))) close_socket();
    // The program has let the room go: no more attempts.
    if (pause && commands_closed()) pause->cancel();
  }
  bool take_reconnect() {
    std::lock_guard lock(commands->mutex);
    return std::exchange(commands->reconnect_wanted, false);
  }

  void ask_repaint() const {
    if (repaint) repaint();
  }
  bool commands_closed() {
    std::lock_guard lock(commands->mutex);
    return commands->senders_gone;
  }
  // Every sender has gone, and messages they queued wait to be written.
  bool flushing() {
    std::lock_guard lock(commands->mutex);
    return commands->senders_gone && !commands->queue.empty();
  }
  // The next queued message; none when there is none (`closed` tells whether
  // every sender has gone).
  std::optional<core::MessagePayload> next_command(bool& closed) {
    std::lock_guard lock(commands->mutex);
    closed = commands->senders_gone;
    if (commands->queue.empty()) return std::nullopt;
    core::MessagePayload m = std::move(commands->queue.front());
    commands->queue.pop_front();
    return m;
  }
};

template <class Ws>
void configure(Ws& ws) {
  ws.read_message_max(kLargestMessage);
  ws.write_buffer_bytes(kWriteBuffer);
  ws.auto_fragment(false);
  ws.binary(true);
  ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
}

// The loop that writes queued messages and pings; ends on a failed write or
// when every sender has gone.
template <class Ws>
awaitable<void> send_loop(Ws& ws, Task& task) {
  Clock::time_point next_ping = Clock::now();
  beast::error_code ec;
  while (!task.abandon) {
    if (Clock::now() >= next_ping) {
      co_await ws.async_ping({}, asio::redirect_error(use_awaitable, ec));
      if (ec) co_return;
      task.ping_written();
      next_ping = Clock::now() + task.timing.ping_period;
    }
    if (std::exchange(task.ask_wanted, false)) {
      const core::Bytes bytes = core::encode_message_payload(*task.last_resync);
      co_await ws.async_write(asio::buffer(bytes), asio::redirect_error(use_awaitable, ec));
      if (ec) co_return;
      continue;
    }
    bool closed = false;
    if (auto message = task.next_command(closed)) {
      const core::Bytes bytes = core::encode_message_payload(*message);
      co_await ws.async_write(asio::buffer(bytes), asio::redirect_error(use_awaitable, ec));
      if (ec) co_return;
      task.written(*message);
      continue;
    }
    if (closed) co_return;
    task.wake->expires_at(next_ping);
    co_await task.wake->async_wait(asio::redirect_error(use_awaitable, ec));
  }
}

// The loop that forwards every binary frame that decodes; ends on a read
// error, the end of the stream, a close frame (the websocket layer refuses a
// masked frame from the server as a protocol error) or a released inbox (once
// nothing queued waits to be written).
// Pongs reach the task through the websocket's control callback.
template <class Ws>
awaitable<void> receive_loop(Ws& ws, Task& task) {
  beast::flat_buffer buffer;
  beast::error_code ec;
  for (;;) {
    buffer.clear();
    do {
      co_await ws.async_read_some(buffer, kReadPiece, asio::redirect_error(use_awaitable, ec));
      if (ec) co_return;
      if (!ws.is_message_done()) task.message_arriving();
    } while (!ws.is_message_done());
    if (!ws.got_binary()) continue;
    const auto data = buffer.cdata();
    auto message = core::decode_message_payload(
        core::ByteView(static_cast<const std::uint8_t*>(data.data()), static_cast<std::size_t>(data.size())));
    if (!message) continue;
    task.message_heard();
    // A released inbox ends the connection, but not while the send loop
    // still writes what was queued before.
    if (!task.inbox->push(std::move(*message)) && !task.flushing()) co_return;
    task.ask_repaint();
  }
}

// Ends when a ping has gone unanswered past its time, or the room has said
// nothing within its bound after a document update (the connection is then
// lost), or when the connection ends otherwise. Marks the connection healthy
// once it has held long enough.
awaitable<void> watch_loop(Task& task) {
  beast::error_code ec;
  while (!task.abandon) {
    const auto now = Clock::now();
    if (task.pong_due && now >= *task.pong_due) co_return;
    if (task.confirm_due && now >= *task.confirm_due && !task.confirm_lapsed_ask()) {
      task.confirm_lapsed = true;
      co_return;
    }
    const auto healthy_at = task.connected_at + task.timing.healthy_after;
    if (!task.proven && now >= healthy_at) task.proven = true;
    auto next = std::min(task.pong_due.value_or(Clock::time_point::max()),
                         task.confirm_due.value_or(Clock::time_point::max()));
    if (!task.proven) next = std::min(next, healthy_at);
    task.watch->expires_at(next);
    co_await task.watch->async_wait(asio::redirect_error(use_awaitable, ec));
  }
}

// One connection that has been opened: first message, then both loops and
// the watch of its pings until any of them ends; the others are abandoned by
// closing the socket.
template <class Ws>
awaitable<void> run_connection(Ws& ws, Task& task) {
  beast::error_code ec;
  {
    const core::Bytes first = core::encode_message_payload(task.first_message);
    co_await ws.async_write(asio::buffer(first), asio::redirect_error(use_awaitable, ec));
  }
  task.handles->connected.store(true);
  task.handles->connection_count.fetch_add(1);
  task.ask_repaint();

  auto executor = co_await asio::this_coro::executor;
  asio::steady_timer done(executor, Clock::time_point::max());
  asio::steady_timer watch(executor);
  int running = 3;
  task.abandon = false;
  task.pong_due.reset();
  task.confirm_due.reset();
  task.resync_written = false;
  task.last_resync.reset();
  task.asking = task.ask_wanted = false;
  task.connected_at = Clock::now();
  task.watch = &watch;
  ws.control_callback([&task](websocket::frame_type kind, beast::string_view) {
    if (kind == websocket::frame_type::pong) task.pong_heard();
  });
  task.close_socket = [&ws] {
    beast::error_code ignored;
    beast::get_lowest_layer(ws).socket().close(ignored);
  };
  auto finish = [&](std::exception_ptr) {
    task.abandon = true;
    task.close_socket();
    task.wake->cancel();
    watch.cancel();
    if (--running == 0) done.cancel();
  };
  asio::co_spawn(executor, send_loop(ws, task), finish);
  asio::co_spawn(executor, receive_loop(ws, task), finish);
  asio::co_spawn(executor, watch_loop(task), finish);
  co_await done.async_wait(asio::redirect_error(use_awaitable, ec));
  task.close_socket = nullptr;
  task.watch = nullptr;
  ws.control_callback();

  task.handles->connected.store(false);
  task.ask_repaint();
}

template <class Ws, class Endpoints>
awaitable<bool> dial(Ws& ws, const Endpoints& endpoints) {
  beast::error_code ec;
  beast::get_lowest_layer(ws).expires_after(std::chrono::seconds(30));
  co_await beast::get_lowest_layer(ws).async_connect(endpoints, asio::redirect_error(use_awaitable, ec));
  co_return !ec;
}

// The websocket upgrade over a connected (and for wss, secured) stream, then the connection.
template <class Ws>
awaitable<void> upgrade_and_run(Ws& ws, Task& task, const std::string& host_header) {
  beast::error_code ec;
  beast::get_lowest_layer(ws).expires_never();
  configure(ws);
  co_await ws.async_handshake(host_header, task.address->target, asio::redirect_error(use_awaitable, ec));
  if (ec) co_return;
  co_await run_connection(ws, task);
}

// Whether a failed TLS handshake failed on the service's certificate (not
// trusted, out of date, or for another host).
bool certificate_refused(const beast::error_code& ec, SSL* ssl) {
  return (ec.category() == asio::error::get_ssl_category() &&
          ERR_GET_REASON(static_cast<unsigned long>(ec.value())) == SSL_R_CERTIFICATE_VERIFY_FAILED) ||
         SSL_get_verify_result(ssl) != X509_V_OK;
}

// Dials, secures (for wss), upgrades and runs one connection.
awaitable<void> dial_and_run(Task& task) {
  if (!task.address) co_return;
  const WebsocketAddress& address = *task.address;
  auto executor = co_await asio::this_coro::executor;
  beast::error_code ec;
  tcp::resolver resolver(executor);
  auto endpoints = co_await resolver.async_resolve(address.host, address.port, asio::redirect_error(use_awaitable, ec));
  if (ec) co_return;
  const std::string host_header = address.host.find(':') != std::string::npos ? "[" + address.host + "]:" + address.port
                                                                              : address.host + ":" + address.port;
  if (address.tls) {
    websocket::stream<beast::ssl_stream<beast::tcp_stream>> ws(executor, *task.tls);
    if (!co_await dial(ws, endpoints)) co_return;
    auto& tls = ws.next_layer();
    if (!SSL_set_tlsext_host_name(tls.native_handle(), address.host.c_str())) co_return;
    tls.set_verify_mode(asio::ssl::verify_peer);
    tls.set_verify_callback(asio::ssl::host_name_verification(address.host));
    co_await tls.async_handshake(asio::ssl::stream_base::client, asio::redirect_error(use_awaitable, ec));
    if (ec) {
      task.refused_certificate = certificate_refused(ec, tls.native_handle());
      co_return;
    }
    co_await upgrade_and_run(ws, task, host_header);
  } else {
    websocket::stream<beast::tcp_stream> ws(executor);
    if (!co_await dial(ws, endpoints)) co_return;
    co_await upgrade_and_run(ws, task, host_header);
  }
}

enum class Attempt { Failed, CertificateRefused, Made };

// One attempt: dial, handshake and run; a failure anywhere before the first
// message is one outcome, the attempt failed, but for a certificate the
// program does not trust, which is told apart.
awaitable<Attempt> attempt(Task& task) {
  const auto before = task.handles->connection_count.load();
  task.proven = false;
  task.confirm_lapsed = false;
  co_await dial_and_run(task);
  if (task.refused_certificate) co_return Attempt::CertificateRefused;
  co_return task.handles->connection_count.load() != before ? Attempt::Made : Attempt::Failed;
}

bool reconnects(const core::MessagePayload& first) {
  return std::holds_alternative<core::msg::InitRoom>(first) || std::holds_alternative<core::msg::JoinRoom>(first);
}

awaitable<void> connection_task(Task& task) {
  const bool reconnect_allowed = reconnects(task.first_message);
  ReconnectBackoff backoff(task.timing);
  auto executor = co_await asio::this_coro::executor;
  asio::steady_timer pause(executor);
  task.pause = &pause;
  int refusals = 0;
  task.confirm_bound = task.timing.confirm_timeout;
  for (;;) {
    if (task.handles->stop_requested.load()) break;
    task.refused_certificate = false;
    const Attempt made = co_await attempt(task);
    if (made == Attempt::Made) task.handles->failed_attempts.store(0);
    else task.handles->failed_attempts.fetch_add(1);
    if (made == Attempt::Made && task.proven) task.handles->dropped_unanswered.store(0);
    else if (made == Attempt::Made) task.handles->dropped_unanswered.fetch_add(1);
    // A connection dropped as soon as it was made proves nothing: the waits
    // go on doubling until one has shown itself healthy.
    if (made == Attempt::Made && task.proven) backoff.reset();
    if (task.confirm_lapsed) task.confirm_bound = std::min(task.confirm_bound * 2, task.timing.confirm_timeout * 8);
    refusals = made == Attempt::CertificateRefused ? refusals + 1 : 0;
    // A certificate refused again and again will not be trusted by waiting.
    if (refusals == kCertificateRefusals) {
      task.handles->certificate_refused.store(true);
      break;
    }
    if (!reconnect_allowed || task.inbox->closed_by_receiver() || task.commands_closed()) break;
    pause.expires_after(backoff.next());
    beast::error_code ec;
    co_await pause.async_wait(asio::redirect_error(use_awaitable, ec));
  }
  task.pause = nullptr;
}

// Later queuing fails; what is still queued is dropped.
void close_commands(sync_detail::CommandQueue& queue) {
  std::lock_guard lock(queue.mutex);
  queue.waker = nullptr;
  queue.receiver_closed = true;
  queue.queue.clear();
}

// The connections' threads still running. The program's exit waits for
// them before OpenSSL's own clean-up frees what a thread may still be using
// (its exit handler is registered after OpenSSL's, so it runs first).
struct RunningThreads {
  std::mutex mutex;
  std::condition_variable ended;
  int count = 0;
};

RunningThreads& running_threads() {
  static RunningThreads* threads = new RunningThreads;  // outlives every thread
  return *threads;
}

void wait_at_exit() { (void)wait_for_sync_threads(std::chrono::seconds(2)); }

void sync_thread_main(Task task) {
  try {
    asio::io_context io(1);
    asio::ssl::context tls(asio::ssl::context::tls_client);
    tls.set_default_verify_paths();
    tls.set_verify_mode(asio::ssl::verify_peer);
    asio::steady_timer wake(io);
    task.io = &io;
    task.tls = &tls;
    task.wake = &wake;
    // Declared after the loop it posts to, so it is gone before the loop is.
    struct Waker {
      sync_detail::CommandQueue& queue;
      Waker(sync_detail::CommandQueue& q, asio::io_context& io, Task& t) : queue(q) {
        std::lock_guard lock(queue.mutex);
        queue.waker = [&io, &t] { asio::post(io, [&t] { t.woken(); }); };
      }
      ~Waker() { close_commands(queue); }
    } waker(*task.commands, io, task);
    asio::co_spawn(io, connection_task(task), asio::detached);
    io.run();
  } catch (...) {
    // The runtime could not be made or failed: nothing more is sent.
  }
  close_commands(*task.commands);
  {
    std::lock_guard lock(task.inbox->mutex);
    task.inbox->sender_gone = true;
  }
  task.handles->connected.store(false);
  OPENSSL_thread_stop();
  auto handles = std::move(task.handles);
  task = Task{};
  handles->ended.store(true);
  RunningThreads& threads = running_threads();
  std::lock_guard lock(threads.mutex);
  --threads.count;
  threads.ended.notify_all();
}

}  // namespace

SyncConnection spawn_sync_thread(std::string url, core::MessagePayload first_message, std::function<void()> repaint,
                                 SyncTiming timing) {
  if (std::holds_alternative<core::msg::JoinRoom>(first_message)) url = append_dm_param(url);
  auto commands = std::make_shared<sync_detail::CommandQueue>();
  auto inbox = std::make_shared<sync_detail::Inbox>();
  auto handles = std::make_shared<LiveConnectionHandles>();
  Task task;
  task.first_message = std::move(first_message);
  task.address = parse_websocket_address(url);
  task.handles = handles;
  task.repaint = std::move(repaint);
  task.commands = commands;
  task.inbox = inbox;
  task.timing = timing;
  static const bool waits_at_exit = [] {
    OPENSSL_init_ssl(0, nullptr);
    return std::atexit(wait_at_exit) == 0;
  }();
  (void)waits_at_exit;
  {
    RunningThreads& threads = running_threads();
    std::lock_guard lock(threads.mutex);
    ++threads.count;
  }
  std::thread(sync_thread_main, std::move(task)).detach();
  return {CommandSender(std::make_shared<sync_detail::SenderToken>(std::move(commands))),
          InboundReceiver(std::move(inbox)), std::move(handles)};
}

bool wait_for_sync_threads(std::chrono::milliseconds bound) {
  RunningThreads& threads = running_threads();
  std::unique_lock lock(threads.mutex);
  return threads.ended.wait_for(lock, bound, [&] { return threads.count == 0; });
}

}  // namespace tolvarine::platform
