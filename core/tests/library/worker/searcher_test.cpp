// Searches beside the frame: the newest question is the one answered, an
// answer to an older one is dropped, the frame goes on while a search is
// held, and the answer lists the frame's own records once it is ready.
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tolvarine/base/worker_threads.hpp"
#include "tolvarine/core/library/helpers.hpp"
#include "tolvarine/core/library/worker/controller.hpp"
#include "tolvarine/core/library/worker/searcher.hpp"

namespace tolvarine::core::library {
namespace {

UserLibraryManifest library_of(const std::vector<std::string>& titles) {
  UserLibraryManifest m = new_user_library_manifest("local_default");
  for (std::size_t i = 0; i < titles.size(); ++i) {
    ScoreRecord r = new_score_record("score_" + std::to_string(i), "/scores/" + std::to_string(i) + ".pdf",
                                     std::string(64, "0123456789abcdef"[i % 16]));
    r.title = titles[i];
    m.scores.push_back(std::move(r));
  }
  return m;
}

LibrarySearchQuestion question(std::string text, std::uint64_t revision = 1) {
  LibrarySearchQuestion q;
  q.listing_revision = revision;
  q.query.text = std::move(text);
  return q;
}

TEST(LibrarySearcher, TheNewestQuestionIsAnsweredAndOlderAnswersAreDropped) {
  std::mutex mutex;
  std::condition_variable changed;
  bool held = true;
  std::vector<std::string> searched;
  LibrarySearcher searcher(
      [&](const UserLibraryManifest& library, const LibrarySearchQuestion& q, ScoreSearchCache& cache) {
        std::unique_lock lock(mutex);
        searched.push_back(q.query.text);
        changed.notify_all();
        changed.wait(lock, [&] { return !held; });
        lock.unlock();
        return answer_library_search(library, q, cache);
      });
  struct LetGo {
    std::mutex& mutex;
    std::condition_variable& changed;
    bool& held;
    ~LetGo() {
      {
        std::lock_guard lock(mutex);
        held = false;
      }
      changed.notify_all();
    }
  } const let_go{mutex, changed, held};
  const auto library = std::make_shared<const UserLibraryManifest>(
      library_of({"Air", "Aria", "Bourrée", "Arioso", "Gigue"}));
  int wakes = 0;
  searcher.ask(question("a"), library, [&] { ++wakes; });
  {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return !searched.empty(); });
  }
  // Typed on while "a" is searched: "ar" waits, and "ari" takes its place.
  searcher.ask(question("ar"), library, [&] { ++wakes; });
  searcher.ask(question("ari"), library, [&] { ++wakes; });
  EXPECT_EQ(searcher.newest(), question("ari"));
  EXPECT_FALSE(searcher.take(question("ari"))) << "not ready while held";
  {
    std::lock_guard lock(mutex);
    held = false;
  }
  changed.notify_all();
  searcher.wait_idle();
  EXPECT_EQ(searched, (std::vector<std::string>{"a", "ari"}));
  EXPECT_EQ(wakes, 1) << "woken for the newest answer only";
  const auto answer = searcher.take(question("ari"));
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->places, (std::vector<std::uint32_t>{1, 3})) << "its scores, by place, in title order";
  EXPECT_FALSE(searcher.take(question("ari"))) << "taken once";

  // An answer that is no longer for the question of the frame is dropped.
  searcher.ask(question("gi", 2), library, {});
  searcher.wait_idle();
  EXPECT_FALSE(searcher.take(question("gi", 3)));
  EXPECT_FALSE(searcher.take(question("gi", 2))) << "dropped, not kept";
}

// What runs beside the frame: a search with words, or an order other than
// the titles', in a library of search_beside_from scores or more.
TEST(LibrarySearcher, WordsOrAnotherOrderOfALargeLibraryAreSearchedBesideTheFrame) {
  LibraryController c;
  c.manifest = library_of({"Air", "Aria", "Gigue"});
  struct Case {
    std::size_t from;
    const char* text;
    LibrarySortKey sort;
    bool beside;
  };
  for (const Case& k : {Case{3, "ari", LibrarySortKey::Title, true}, Case{3, "", LibrarySortKey::Composer, true},
                        Case{3, "", LibrarySortKey::Rating, true}, Case{3, " ", LibrarySortKey::Title, false},
                        Case{4, "ari", LibrarySortKey::Composer, false}}) {
    c.search_beside_from = k.from;
    LibraryQuery query;
    query.text = k.text;
    EXPECT_EQ(searched_beside_frame(c, query, k.sort), k.beside)
        << "from " << k.from << ", \"" << k.text << "\", sort " << static_cast<int>(k.sort);
  }
}

// Through the controller: the answer is the frame's own search, and an
// answer asked before the library changed is dropped and asked again.
TEST(LibrarySearcher, TheControllerListsTheAnswerForTheLibraryAsItIsNow) {
  LibraryController c;
  c.manifest = library_of({"Air", "Aria", "Bourrée", "Arioso", "Gigue"});
  c.search_beside_from = 1;
  int wakes = 0;
  c.repaint = [&] { ++wakes; };
  LibraryQuery query;
  query.text = "ari";
  ASSERT_TRUE(searched_beside_frame(c, query, LibrarySortKey::Title));
  EXPECT_FALSE(search_library_scores_beside(c, query, false, LibrarySortKey::Title));
  c.searcher->wait_idle();
  EXPECT_EQ(wakes, 1);
  auto rows = search_library_scores_beside(c, query, false, LibrarySortKey::Title);
  ASSERT_TRUE(rows);
  EXPECT_EQ(*rows, search_library_scores(c, query, false, LibrarySortKey::Title));
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ((*rows)[0], &c.manifest.scores[1]);

  // Asked, then the library changes before the answer is taken.
  query.text = "gi";
  EXPECT_FALSE(search_library_scores_beside(c, query, false, LibrarySortKey::Title));
  c.searcher->wait_idle();
  c.manifest.scores[4].title = "Aria da capo";
  mark_library_changed(c);
  query.text = "ari";
  EXPECT_FALSE(search_library_scores_beside(c, query, false, LibrarySortKey::Title));
  c.searcher->wait_idle();
  rows = search_library_scores_beside(c, query, false, LibrarySortKey::Title);
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->size(), 3u) << "found in the library as it is now";
  library_worker_threads().wait_idle();
}

}  // namespace
}  // namespace tolvarine::core::library
