#pragma once
// Asking the window for a frame, from any thread: the UI thread's own
// requests (now, or after a delay) and a worker's once its result has
// landed, which ends the window's wait for events. Every piece of work that
// finishes off the frame (a page's picture, a thumbnail, a service's answer)
// holds a handle and asks through it, so that an idle window draws what
// arrived without waiting for the pointer to move.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

namespace tolvarine::client::toolkit {

using Clock = std::chrono::steady_clock;

// Shared by the context and every thread that may ask for a frame.
class RepaintSignal {
 public:
  void request(Clock::duration after = Clock::duration::zero());
  // The earliest requested frame time, every request cleared; none when
  // nothing is asked.
  std::optional<Clock::time_point> take();
  // The earliest request due by `now`, cleared with every other one due;
  // the later ones stay (a frame asked for after a delay is not lost to a
  // frame asked for at once).
  std::optional<Clock::time_point> take_due(Clock::time_point now);
  std::optional<Clock::time_point> peek() const;
  // Called (from the requesting thread) to wake a waiting event loop.
  void set_waker(std::function<void()> waker);

 private:
  mutable std::mutex mutex_;
  std::set<Clock::time_point> due_;  // at most kMostRequests, the earliest kept
  std::function<void()> waker_;
  static constexpr std::size_t kMostRequests = 64;
};

// A copyable handle that asks the GUI for a frame; safe from any thread.
class RepaintHandle {
 public:
  RepaintHandle() = default;
  explicit RepaintHandle(std::shared_ptr<RepaintSignal> signal) : signal_(std::move(signal)) {}
  void request_repaint() const;
  void request_repaint_after(Clock::duration delay) const;
  explicit operator bool() const { return signal_ != nullptr; }

 private:
  std::shared_ptr<RepaintSignal> signal_;
};

// Asks for a frame as it goes out of scope: declared first in a job's body,
// it wakes the window once the job's answer is in place, whichever way the
// body ends.
class WakeWhenDone {
 public:
  explicit WakeWhenDone(RepaintHandle handle) : handle_(std::move(handle)) {}
  ~WakeWhenDone() { handle_.request_repaint(); }
  WakeWhenDone(const WakeWhenDone&) = delete;
  WakeWhenDone& operator=(const WakeWhenDone&) = delete;

 private:
  RepaintHandle handle_;
};

}  // namespace tolvarine::client::toolkit
