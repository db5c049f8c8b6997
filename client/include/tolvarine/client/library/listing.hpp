#pragma once
// The library screen's listing of a large library, made beside the frame's
// thread: the panel model (folder tree, groups, bookmarks, the index of the
// ids) and the search cache (every score's search text and the title
// order), over a copy of the library made once per listing revision. The
// frame shows the last listing made and never waits for the next one: a
// change asks for a new one, a newer question replaces one that waits, and
// a listing never replaces a newer one. The bookmark and setlist hits of a
// search over such a library are found beside the frame the same way.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tolvarine/client/library/choices.hpp"
#include "tolvarine/core/library/browse.hpp"
#include "tolvarine/core/library/records.hpp"
#include "tolvarine/core/library/search.hpp"

namespace tolvarine::client::library {

struct LibraryListing {
  // The copy listed, never changed; the rows and the model name its records.
  std::shared_ptr<const core::library::UserLibraryManifest> library;
  std::uint64_t revision = 0;  // the listing revision it was copied at
  std::optional<std::string> library_id;
  LibraryPanelModel model;
  // Over library->scores; the orders of other sort keys are added by the
  // frame's thread once the listing is handed over.
  core::library::ScoreSearchCache cache;
};

struct ListingQuestion {
  std::uint64_t revision = 0;
  std::optional<std::string> library_id;
  bool operator==(const ListingQuestion&) const = default;
};
struct HitsQuestion {
  std::uint64_t revision = 0;
  std::string text;
  core::library::LibrarySearchKind kind = core::library::LibrarySearchKind::All;
  std::optional<std::string> library_id;
  bool operator==(const HitsQuestion&) const = default;
};

// Makes the listing of `library` (a whole copy) for `question`.
std::shared_ptr<LibraryListing> make_listing(std::shared_ptr<const core::library::UserLibraryManifest> library,
                                             const ListingQuestion& question);
// The bookmark and setlist hits the search results show for `question`
// (none for the kind Scores): the bookmarks, then the setlists.
std::vector<core::library::LibrarySearchHit> bookmark_and_setlist_hits(
    const core::library::UserLibraryManifest& library, const HitsQuestion& question);

// Runs `run` on a thread of the library's workers, or here when none can
// start.
void start_beside_frame(std::function<void()> run);
// Frees `held` on a thread of its own (freeing a copy of 100,000 scores
// holds a frame a third of a second), here when none can start.
void release_beside_frame(std::shared_ptr<const void> held);

// One piece of work at a time on a thread of its own, for the newest
// question: work asked while another runs waits and is replaced by work
// asked after it, so that the answers come in the order asked. The answer
// finished last is kept until it is taken.
template <class Question, class Answer>
class BesideFrame {
 public:
  BesideFrame() = default;
  BesideFrame(const BesideFrame&) = delete;
  BesideFrame& operator=(const BesideFrame&) = delete;
  ~BesideFrame() { wait_idle(); }

  // `wake` (when set) is called once the answer is ready.
  void ask(Question question, std::function<Answer()> work, std::function<void()> wake) {
    std::unique_lock lock(shared_->mutex);
    shared_->newest = question;
    shared_->waiting = Asked{std::move(question), std::move(work), std::move(wake)};
    if (shared_->running) return;
    shared_->running = true;
    lock.unlock();
    start_beside_frame([shared = shared_] { run(*shared); });
  }
  std::optional<Question> newest() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->newest;
  }
  // The answer finished last with its question, once.
  std::optional<std::pair<Question, Answer>> take() {
    std::lock_guard lock(shared_->mutex);
    return std::exchange(shared_->answer, std::nullopt);
  }
  void wait_idle() {
    std::unique_lock lock(shared_->mutex);
    shared_->idle.wait(lock, [&] { return !shared_->running && !shared_->waiting; });
  }

 private:
  struct Asked {
    Question question;
    std::function<Answer()> work;
    std::function<void()> wake;
  };
  struct Shared {
    mutable std::mutex mutex;
    std::condition_variable idle;
    std::optional<Asked> waiting;
    std::optional<Question> newest;
    std::optional<std::pair<Question, Answer>> answer;
    bool running = false;
  };
  static void run(Shared& shared) {
    std::unique_lock lock(shared.mutex);
    while (shared.waiting) {
      Asked asked = std::move(*shared.waiting);
      shared.waiting.reset();
      lock.unlock();
      Answer answer = asked.work();
      lock.lock();
      shared.answer.emplace(std::move(asked.question), std::move(answer));
      if (asked.wake) {
        lock.unlock();
        asked.wake();
        lock.lock();
      }
    }
    shared.running = false;
    shared.idle.notify_all();
  }
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

class ListingMaker : public BesideFrame<ListingQuestion, std::shared_ptr<LibraryListing>> {
 public:
  // What makes each listing, on the maker's thread.
  std::function<std::shared_ptr<LibraryListing>(std::shared_ptr<const core::library::UserLibraryManifest>,
                                                const ListingQuestion&)>
      make = make_listing;
};
class HitsFinder : public BesideFrame<HitsQuestion, std::vector<core::library::LibrarySearchHit>> {};

}  // namespace tolvarine::client::library
