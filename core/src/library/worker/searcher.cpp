#include "tolvarine/core/library/worker/searcher.hpp"

#include <utility>

#include "tolvarine/base/worker_threads.hpp"
#include "tolvarine/core/library/worker/controller.hpp"

namespace tolvarine::core::library {

LibrarySearchAnswer answer_library_search(const UserLibraryManifest& library, const LibrarySearchQuestion& question,
                                          ScoreSearchCache& cache) {
  LibrarySearchAnswer out;
  out.question = question;
  const auto rows = search_scores(library.scores, question.query, question.descending, question.sort, cache,
                                  question.listing_revision);
  out.places.reserve(rows.size());
  for (const ScoreRecord* s : rows) out.places.push_back(static_cast<std::uint32_t>(s - library.scores.data()));
  return out;
}

struct LibrarySearcher::Shared {
  LibrarySearchWork work;
  mutable std::mutex mutex;
  std::condition_variable idle;
  struct Asked {
    LibrarySearchQuestion question;
    std::shared_ptr<const UserLibraryManifest> library;
    std::function<void()> wake;
  };
  std::optional<Asked> waiting;
  std::optional<LibrarySearchQuestion> newest;
  std::optional<LibrarySearchAnswer> answer;
  bool searching = false;
  // Used by the one thread at work only: the cache over the copy it last
  // searched, which that copy keeps alive.
  ScoreSearchCache cache;
  std::shared_ptr<const UserLibraryManifest> cached;
};

LibrarySearcher::LibrarySearcher(LibrarySearchWork work) : shared_(std::make_shared<Shared>()) {
  shared_->work = work ? std::move(work) : LibrarySearchWork(answer_library_search);
}

LibrarySearcher::~LibrarySearcher() { wait_idle(); }

void LibrarySearcher::run(const std::shared_ptr<Shared>& shared) {
  std::unique_lock lock(shared->mutex);
  while (shared->waiting) {
    Shared::Asked asked = std::move(*shared->waiting);
    shared->waiting.reset();
    lock.unlock();
    if (shared->cached != asked.library) {
      shared->cache = ScoreSearchCache{};
      shared->cached = asked.library;
    }
    LibrarySearchAnswer answer = shared->work(*asked.library, asked.question, shared->cache);
    lock.lock();
    if (shared->newest == asked.question) {
      shared->answer = std::move(answer);
      if (asked.wake) {
        lock.unlock();
        asked.wake();
        lock.lock();
      }
    }
  }
  shared->searching = false;
  shared->idle.notify_all();
}

void LibrarySearcher::ask(LibrarySearchQuestion question, std::shared_ptr<const UserLibraryManifest> library,
                          std::function<void()> wake) {
  std::unique_lock lock(shared_->mutex);
  shared_->newest = question;
  shared_->waiting = Shared::Asked{std::move(question), std::move(library), std::move(wake)};
  if (shared_->searching) return;
  shared_->searching = true;
  lock.unlock();
  auto started = library_worker_threads().start("library search", [shared = shared_] { run(shared); });
  if (!started) run(shared_);
}

std::optional<LibrarySearchQuestion> LibrarySearcher::newest() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->newest;
}

std::optional<LibrarySearchAnswer> LibrarySearcher::take(const LibrarySearchQuestion& current) {
  std::lock_guard lock(shared_->mutex);
  if (!shared_->answer) return std::nullopt;
  std::optional<LibrarySearchAnswer> out = std::exchange(shared_->answer, std::nullopt);
  if (out->question != current) return std::nullopt;
  return out;
}

void LibrarySearcher::wait_idle() {
  std::unique_lock lock(shared_->mutex);
  shared_->idle.wait(lock, [&] { return !shared_->searching && !shared_->waiting; });
}

}  // namespace tolvarine::core::library
