#include "observers.hpp"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "store.hpp"

namespace tolvarine::crdt {

namespace detail {

namespace {
// The observer calls running on this thread, innermost last.
thread_local std::vector<const ObserverEntry*> t_delivering;
}  // namespace

void deliver(Observers& obs, const std::vector<std::shared_ptr<ObserverEntry>>& list, const CommittedUpdate& commit) {
  for (const auto& entry : list) {
    {
      std::lock_guard lock(obs.mutex);
      if (entry->removed) continue;
      ++entry->running;
    }
    t_delivering.push_back(entry.get());
    try {
      entry->f(commit);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "crdt: an update observer failed: %s\n", e.what());
    } catch (...) {
      std::fprintf(stderr, "crdt: an update observer failed\n");
    }
    t_delivering.pop_back();
    {
      std::lock_guard lock(obs.mutex);
      --entry->running;
    }
    obs.idle.notify_all();
  }
}

}  // namespace detail

std::uint64_t Doc::observe_commits(CommitObserver observer) {
  std::lock_guard lock(observers_->mutex);
  auto id = observers_->next++;
  observers_->list.push_back(std::make_shared<detail::ObserverEntry>(detail::ObserverEntry{id, std::move(observer)}));
  return id;
}

std::uint64_t Doc::observe_updates(UpdateObserver observer) {
  return observe_commits([f = std::move(observer)](const CommittedUpdate& c) { f(c.update, c.origin); });
}

void Doc::unobserve(std::uint64_t id) {
  std::unique_lock lock(observers_->mutex);
  auto& list = observers_->list;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e->id == id; });
  if (it == list.end()) return;
  std::shared_ptr<detail::ObserverEntry> entry = *it;
  list.erase(it);
  entry->removed = true;
  // A call in flight may need the document's lock, which this thread holds.
  if (detail::holds_transaction(this, false)) return;
  auto own = static_cast<std::uint32_t>(
      std::count(detail::t_delivering.begin(), detail::t_delivering.end(), entry.get()));
  observers_->idle.wait(lock, [&] { return entry->running <= own; });
}

}  // namespace tolvarine::crdt
