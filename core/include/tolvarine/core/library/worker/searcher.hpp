#pragma once
// Searches of a large library beside the frame's thread, so that typing
// stays responsive: the frame asks with the query and a copy of the library
// (made once per listing revision) and goes on; a thread of its own answers
// the newest question only (one waiting is replaced by a newer one), and an
// answer to a question that is no longer the newest is dropped. The answer
// names the scores by their places in the library's list, which the frame
// turns back into its own records while the listing revision is the same.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "tolvarine/core/library/records.hpp"
#include "tolvarine/core/library/search.hpp"
#include "tolvarine/core/library/worker/beside_frame.hpp"

namespace tolvarine::core::library {

struct LibrarySearchQuestion {
  std::uint64_t listing_revision = 0;
  LibraryQuery query;
  bool descending = false;
  LibrarySortKey sort = LibrarySortKey::Title;
  bool operator==(const LibrarySearchQuestion&) const = default;
};
struct LibrarySearchAnswer {
  LibrarySearchQuestion question;
  std::vector<std::uint32_t> places;  // in the library's list, in the order asked
};

using LibrarySearchWork = std::function<LibrarySearchAnswer(
    const UserLibraryManifest& library, const LibrarySearchQuestion& question, ScoreSearchCache& cache)>;
// search_scores over the copy, through a cache kept for it.
LibrarySearchAnswer answer_library_search(const UserLibraryManifest& library, const LibrarySearchQuestion& question,
                                          ScoreSearchCache& cache);

class LibrarySearcher {
 public:
  // `work` none: answer_library_search.
  explicit LibrarySearcher(LibrarySearchWork work = {});
  LibrarySearcher(const LibrarySearcher&) = delete;
  LibrarySearcher& operator=(const LibrarySearcher&) = delete;
  // Going away waits for the search at work.

  // Asks `question` of `library` (replacing a question that waits); `wake`
  // (when set) is called once its answer is ready. Answered here when no
  // thread can start.
  void ask(LibrarySearchQuestion question, std::shared_ptr<const UserLibraryManifest> library,
           std::function<void()> wake);
  // The newest question asked, if any.
  std::optional<LibrarySearchQuestion> newest() const;
  // The answer to `current` once it is ready (taken once); an answer to any
  // other question is dropped.
  std::optional<LibrarySearchAnswer> take(const LibrarySearchQuestion& current);
  void wait_idle();

 private:
  // Used by the one search at work only: the cache over the copy it last
  // searched, which that copy keeps alive.
  struct Cached {
    ScoreSearchCache cache;
    std::shared_ptr<const UserLibraryManifest> library;
  };
  LibrarySearchWork work_;
  std::shared_ptr<Cached> cached_ = std::make_shared<Cached>();
  BesideFrame<LibrarySearchQuestion, LibrarySearchAnswer> beside_{"library search"};
};

}  // namespace tolvarine::core::library
