#include "observers.hpp"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>

#include "store.hpp"

namespace tolvarine::crdt {

namespace detail {

namespace {

// The calls of observers in flight, and the threads that wait in
// `unobserve` for some of them to end; with the lists of observers, under
// one lock.
struct Calls {
  struct Call {
    std::uint64_t serial;
    const ObserverEntry* entry;
    std::thread::id thread;
  };
  struct Waiter {
    std::thread::id thread;
    std::vector<std::uint64_t> calls;
  };
  std::mutex mutex;
  std::condition_variable ended;
  std::vector<Call> calls;
  std::vector<Waiter> waiters;
  std::uint64_t next = 1;

  bool in_flight(std::uint64_t serial) const {
    return std::any_of(calls.begin(), calls.end(), [&](const Call& c) { return c.serial == serial; });
  }
  // Whether `thread` waits, itself or through the threads it waits for,
  // for a call on `target`.
  bool waits_for(std::thread::id thread, std::thread::id target) const {
    std::vector<std::thread::id> todo{thread}, seen;
    while (!todo.empty()) {
      std::thread::id t = todo.back();
      todo.pop_back();
      if (t == target) return true;
      if (std::find(seen.begin(), seen.end(), t) != seen.end()) continue;
      seen.push_back(t);
      for (const Waiter& w : waiters) {
        if (w.thread != t) continue;
        for (const Call& c : calls)
          if (std::find(w.calls.begin(), w.calls.end(), c.serial) != w.calls.end()) todo.push_back(c.thread);
      }
    }
    return false;
  }
};

Calls& calls() {
  static Calls c;
  return c;
}

}  // namespace

std::vector<std::shared_ptr<ObserverEntry>> registered(const Observers& obs) {
  std::lock_guard lock(calls().mutex);
  return obs.list;
}

void deliver(const std::vector<std::shared_ptr<ObserverEntry>>& list, const CommittedUpdate& commit) {
  Calls& all = calls();
  const std::thread::id me = std::this_thread::get_id();
  for (const auto& entry : list) {
    std::uint64_t serial;
    {
      std::lock_guard lock(all.mutex);
      if (entry->removed) continue;
      serial = all.next++;
      all.calls.push_back(Calls::Call{serial, entry.get(), me});
    }
    try {
      entry->f(commit);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "crdt: an update observer failed: %s\n", e.what());
    } catch (...) {
      std::fprintf(stderr, "crdt: an update observer failed\n");
    }
    {
      std::lock_guard lock(all.mutex);
      std::erase_if(all.calls, [&](const Calls::Call& c) { return c.serial == serial; });
    }
    all.ended.notify_all();
  }
}

}  // namespace detail

std::uint64_t Doc::observe_commits(CommitObserver observer) {
  std::lock_guard lock(detail::calls().mutex);
  auto id = observers_->next++;
  observers_->list.push_back(std::make_shared<detail::ObserverEntry>(detail::ObserverEntry{id, std::move(observer)}));
  return id;
}

std::uint64_t Doc::observe_updates(UpdateObserver observer) {
  return observe_commits([f = std::move(observer)](const CommittedUpdate& c) { f(c.update, c.origin); });
}

void Doc::unobserve(std::uint64_t id) {
  detail::Calls& all = detail::calls();
  std::unique_lock lock(all.mutex);
  auto& list = observers_->list;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e->id == id; });
  if (it == list.end()) return;
  std::shared_ptr<detail::ObserverEntry> entry = *it;
  list.erase(it);
  entry->removed = true;
  // A call in flight may need the document's lock, which this thread holds.
  if (detail::holds_transaction(this, false)) return;
  // The calls on other threads, but not one whose thread waits, in the end,
  // for a call on this one (two observers that remove each other, say):
  // that wait would never end.
  const std::thread::id me = std::this_thread::get_id();
  std::vector<std::uint64_t> waited;
  for (const auto& c : all.calls)
    if (c.entry == entry.get() && c.thread != me && !all.waits_for(c.thread, me)) waited.push_back(c.serial);
  if (waited.empty()) return;
  all.waiters.push_back(detail::Calls::Waiter{me, waited});
  all.ended.wait(lock, [&] {
    return std::none_of(waited.begin(), waited.end(), [&](std::uint64_t s) { return all.in_flight(s); });
  });
  std::erase_if(all.waiters, [&](const detail::Calls::Waiter& w) { return w.thread == me; });
}

}  // namespace tolvarine::crdt
