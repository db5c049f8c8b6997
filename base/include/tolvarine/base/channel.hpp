#pragma once
// A multi-producer, single-consumer channel.
//
// `make_channel<T>()` gives a copyable `Sender<T>` and a move-only
// `Receiver<T>`. Values arrive in the order they were sent. A typical use is a
// short-lived worker thread that sends its one result while the UI thread
// polls the receiver with `try_recv` once per frame; worker threads that
// consume commands wait with `recv` or `recv_for`.
//
// The channel is disconnected once every sender is gone: the receiver still
// gets the values that were queued before, then `Disconnected`. Once the
// receiver is gone, `send` fails and queued values are dropped.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>

#include "tolvarine/base/result.hpp"

namespace tolvarine::base {

enum class RecvError {
  Empty,         // nothing queued, some sender is still alive (try_recv)
  Timeout,       // nothing arrived in time, some sender is still alive (recv_for)
  Disconnected,  // nothing queued and every sender is gone
};

namespace channel_detail {

template <class T>
struct State {
  std::mutex mutex;
  std::condition_variable arrived;
  std::deque<T> queue;
  std::size_t senders = 1;
  bool receiver_alive = true;
};

}  // namespace channel_detail

template <class T>
class Sender;
template <class T>
class Receiver;
template <class T>
std::pair<Sender<T>, Receiver<T>> make_channel();

template <class T>
class Sender {
 public:
  Sender(const Sender& other) : state_(other.state_) { attach(); }
  Sender(Sender&& other) noexcept = default;
  Sender& operator=(const Sender& other) {
    if (this != &other) {
      detach();
      state_ = other.state_;
      attach();
    }
    return *this;
  }
  Sender& operator=(Sender&& other) noexcept {
    if (this != &other) {
      detach();
      state_ = std::move(other.state_);
    }
    return *this;
  }
  ~Sender() { detach(); }

  // Queues the value. False when the receiver is gone (the value is dropped).
  bool send(T value) const {
    if (!state_) return false;
    {
      std::lock_guard lock(state_->mutex);
      if (!state_->receiver_alive) return false;
      state_->queue.push_back(std::move(value));
    }
    state_->arrived.notify_one();
    return true;
  }

 private:
  template <class U>
  friend std::pair<Sender<U>, Receiver<U>> make_channel();

  explicit Sender(std::shared_ptr<channel_detail::State<T>> state) : state_(std::move(state)) {}

  void attach() {
    if (!state_) return;
    std::lock_guard lock(state_->mutex);
    ++state_->senders;
  }
  void detach() {
    if (!state_) return;
    bool last;
    {
      std::lock_guard lock(state_->mutex);
      last = --state_->senders == 0;
    }
    if (last) state_->arrived.notify_all();
    state_.reset();
  }

  std::shared_ptr<channel_detail::State<T>> state_;
};

template <class T>
class Receiver {
 public:
  Receiver(const Receiver&) = delete;
  Receiver& operator=(const Receiver&) = delete;
  Receiver(Receiver&& other) noexcept = default;
  Receiver& operator=(Receiver&& other) noexcept {
    if (this != &other) {
      close();
      state_ = std::move(other.state_);
    }
    return *this;
  }
  ~Receiver() { close(); }

  // The next value without waiting: `Empty` or `Disconnected` when there is none.
  Result<T, RecvError> try_recv() {
    if (!state_) return unexpected(RecvError::Disconnected);
    std::lock_guard lock(state_->mutex);
    return take_locked();
  }

  // Waits for the next value; `Disconnected` once none can come any more.
  Result<T, RecvError> recv() {
    if (!state_) return unexpected(RecvError::Disconnected);
    std::unique_lock lock(state_->mutex);
    state_->arrived.wait(lock, [&] { return !state_->queue.empty() || state_->senders == 0; });
    return take_locked();
  }

  // Waits at most `timeout` for the next value: `Timeout` when none came.
  template <class Rep, class Period>
  Result<T, RecvError> recv_for(std::chrono::duration<Rep, Period> timeout) {
    if (!state_) return unexpected(RecvError::Disconnected);
    std::unique_lock lock(state_->mutex);
    if (!state_->arrived.wait_for(lock, timeout, [&] { return !state_->queue.empty() || state_->senders == 0; }))
      return unexpected(RecvError::Timeout);
    return take_locked();
  }

 private:
  template <class U>
  friend std::pair<Sender<U>, Receiver<U>> make_channel();

  explicit Receiver(std::shared_ptr<channel_detail::State<T>> state) : state_(std::move(state)) {}

  Result<T, RecvError> take_locked() {
    if (state_->queue.empty()) return unexpected(state_->senders == 0 ? RecvError::Disconnected : RecvError::Empty);
    T value = std::move(state_->queue.front());
    state_->queue.pop_front();
    return value;
  }

  void close() {
    if (!state_) return;
    std::deque<T> dropped;  // destroyed outside the lock
    {
      std::lock_guard lock(state_->mutex);
      state_->receiver_alive = false;
      dropped.swap(state_->queue);
    }
    state_.reset();
  }

  std::shared_ptr<channel_detail::State<T>> state_;
};

template <class T>
std::pair<Sender<T>, Receiver<T>> make_channel() {
  auto state = std::make_shared<channel_detail::State<T>>();
  return {Sender<T>(state), Receiver<T>(state)};
}

}  // namespace tolvarine::base
