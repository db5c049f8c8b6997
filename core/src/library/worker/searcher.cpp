/*
 * Searches a snapshot of the library through beside_ and hands back the answer if it still fits
 * the current question. Searches share one cache, which is started afresh when the snapshot
 * changes.
 */
#include "tolvarine/core/library/worker/searcher.hpp"

#include <utility>

namespace tolvarine::core::library {

LibrarySearchAnswer answer_library_search(const UserLibraryManifest& library, const LibrarySearchQuestion& question,
                                          ScoreSearchCache& cache) {
  LibrarySearchAnswer out;
  out.question = question;
  const auto rows = search_scores(library.scores, question.query, question.descending, question.sort, cache,
                                  question.listing_revision);
  out.places.reserve(rows.size());
  // Places are indexes into library.scores, found by pointer distance, so they hold only for the
  // manifest searched.
  for (const ScoreRecord* s : rows) out.places.push_back(static_cast<std::uint32_t>(s - library.scores.data()));
  return out;
}

LibrarySearcher::LibrarySearcher(LibrarySearchWork work)
    : work_(work ? std::move(work) : LibrarySearchWork(answer_library_search)) {}

void LibrarySearcher::ask(LibrarySearchQuestion question, std::shared_ptr<const UserLibraryManifest> library,
                          std::function<void()> wake) {
  auto search = [work = work_, cached = cached_, library = std::move(library), question] {
    if (cached->library != library) {
      cached->cache = ScoreSearchCache{};
      // Keeping the pointer also keeps the old manifest alive, so a new one can't take its address
      // and pass for it.
      cached->library = library;
    }
    return work(*library, question, cached->cache);
  };
  // Only the answer to the newest question wakes the frame.
  std::function<void()> woken;
  if (wake)
    woken = [this, question, wake = std::move(wake)] {
      if (beside_.newest() == question) wake();
    };
  beside_.ask(std::move(question), std::move(search), std::move(woken));
}

std::optional<LibrarySearchQuestion> LibrarySearcher::newest() const { return beside_.newest(); }

std::optional<LibrarySearchAnswer> LibrarySearcher::take(const LibrarySearchQuestion& current) {
  auto answer = beside_.take();
  // An answer to an older question is dropped, and the caller sees the same nullopt as when none
  // is ready.
  if (!answer || answer->first != current) return std::nullopt;
  return std::move(answer->second);
}

void LibrarySearcher::wait_idle() { beside_.wait_idle(); }

}  // namespace tolvarine::core::library
