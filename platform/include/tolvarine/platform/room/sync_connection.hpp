#pragma once
// The live-room connection: one detached thread per room holding one
// websocket to the service. The program talks to it through a command queue
// (messages to send), an inbox (messages received, drained once per frame)
// and three shared cells. The thread sends its first message on every
// connection, pings, forwards what decodes, and for a room reconnects after
// any loss, 0.5 s doubling to 10 s, until the program lets it go. The wait
// starts again from its first value only once a connection has shown itself
// healthy (the service sent something, or it held a while): a service that
// accepts and drops at once is not dialled twice a second. A ping the
// service leaves unanswered is a loss too: a service that stops reading, or
// drops what the program sends, is noticed, and the next connection's full
// resync brings the room what was sent into the void. So is a change to the
// room that the service never answers: the room's messages carry no
// acknowledgement, and pings may be answered by whatever sits between, so
// when nothing at all comes back within a bound after a document update, the
// room is asked for an answer it owes (the state vector of the connection's
// resync, which it answers with what the program lacks): a room where nobody
// else speaks answers that, and only a link that leads nowhere leaves it
// unanswered within the bound too; the connection is then made again.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tolvarine/core/room/message.hpp"
#include "tolvarine/core/room/outgoing.hpp"
#include "tolvarine/platform/links/service.hpp"

namespace tolvarine::platform {

struct LiveConnectionHandles {
  // True from the first message of a connection until that connection ends.
  std::atomic<bool> connected{false};
  // Set by the program; looked at before every attempt.
  std::atomic<bool> stop_requested{false};
  // Connections that got as far as their first message.
  std::atomic<std::uint64_t> connection_count{0};
  // Attempts in a row that made no connection (the service down, refused,
  // or not trusted); 0 again once one is made.
  std::atomic<std::uint32_t> failed_attempts{0};
  // Connections in a row that the service closed before it showed them
  // healthy (no message came, and they did not hold long); 0 again after a
  // healthy one. A service that takes each connection and drops it.
  std::atomic<std::uint32_t> dropped_unanswered{0};
  // Set before the end when the thread gave up because the service's
  // certificate was refused on every attempt of a while.
  std::atomic<bool> certificate_refused{false};
  // Set last when the thread is done (tests wait for it; the program never does).
  std::atomic<bool> ended{false};
};

struct SyncTiming {
  std::chrono::milliseconds first_delay{500};
  std::chrono::milliseconds max_delay{10'000};
  std::chrono::milliseconds ping_period{30'000};
  // How long the service has to answer a ping with a pong before the
  // connection counts as lost. A message still arriving holds it off: the
  // pong may wait behind it.
  std::chrono::milliseconds pong_timeout{10'000};
  // How long a document update may go without the service sending anything
  // after it before the room is asked for an answer, and how long that
  // answer may then take before the link counts as dead. After each such
  // loss the next bound is twice as long, up to eight times the first; it
  // starts again at the first once the room has answered on a connection
  // that had held for `healthy_after`.
  std::chrono::milliseconds confirm_timeout{20'000};
  // A connection that lasts this long has shown itself healthy even when
  // the service said nothing on it.
  std::chrono::milliseconds healthy_after{10'000};
};

// The waits between a room's connection attempts: the first delay, doubled
// after each wait up to the longest, and the first again once a connection
// has shown itself healthy.
class ReconnectBackoff {
 public:
  explicit ReconnectBackoff(const SyncTiming& timing)
      : first_(timing.first_delay), longest_(timing.max_delay), next_(timing.first_delay) {}
  std::chrono::milliseconds next() {
    const auto wait = next_;
    next_ = std::min(next_ * 2, longest_);
    return wait;
  }
  void reset() { next_ = first_; }

 private:
  std::chrono::milliseconds first_, longest_, next_;
};

namespace sync_detail {
struct CommandQueue;
struct SenderToken;
struct Inbox;
}  // namespace sync_detail

// The sending end of the command queue; copies share one end, and the queue
// closes when the last copy goes (the connection then ends).
class CommandSender final : public core::RoomCommands {
 public:
  CommandSender() = default;
  explicit CommandSender(std::shared_ptr<sync_detail::SenderToken> token) : token_(std::move(token)) {}
  // False when the connection has ended or this end is empty.
  bool send(core::MessagePayload message) override;
  // Ends the running connection, which the thread then makes again as after
  // any loss (its first message, then the program's full resync). Nothing
  // happens between connections. False as for `send`.
  bool reconnect();
  explicit operator bool() const { return token_ != nullptr; }

 private:
  std::shared_ptr<sync_detail::SenderToken> token_;
};

// The receiving end of the inbox. Dropping it closes the inbox, which ends
// the connection when its next message arrives or it is lost.
class InboundReceiver {
 public:
  InboundReceiver() = default;
  explicit InboundReceiver(std::shared_ptr<sync_detail::Inbox> inbox) : inbox_(std::move(inbox)) {}
  InboundReceiver(InboundReceiver&&) noexcept = default;
  InboundReceiver& operator=(InboundReceiver&& other) noexcept;
  ~InboundReceiver();
  // Everything that arrived, in arrival order; never blocks on the network.
  std::vector<core::MessagePayload> drain();
  // True once the thread has ended and everything was drained.
  bool finished() const;
  void close();
  explicit operator bool() const { return inbox_ != nullptr; }

 private:
  std::shared_ptr<sync_detail::Inbox> inbox_;
};

struct SyncConnection {
  CommandSender commands;
  InboundReceiver inbox;
  std::shared_ptr<LiveConnectionHandles> handles;
};

// Starts the thread; does not wait for it. A JoinRoom address gets "dm=1".
// Only InitRoom and JoinRoom connections reconnect; any other first message
// makes one attempt. A room connection whose service's certificate is
// refused on six attempts in a row ends, `certificate_refused` set. `repaint`
// may be called from the thread at any time.
SyncConnection spawn_sync_thread(std::string url, core::MessagePayload first_message, std::function<void()> repaint,
                                 SyncTiming timing = {});

// Waits until every connection's thread has ended, at most `bound`; true
// when none is left. The program's exit waits so (its library clean-up
// would free what a thread still uses); a connection's thread ends once its
// sender and receiver are gone.
bool wait_for_sync_threads(std::chrono::milliseconds bound);
}  // namespace tolvarine::platform
