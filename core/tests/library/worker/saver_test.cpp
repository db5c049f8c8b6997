// The library's saves run beside the frame: a poll hands the library over
// and returns while the save is held, one save is written at a time, the
// last state handed over is the one on disk, a failure reaches the next
// outcome and is saved again, and closing waits for the save at work.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tolvarine/base/worker_threads.hpp"
#include "tolvarine/core/library/helpers.hpp"
#include "tolvarine/core/library/library_file.hpp"
#include "tolvarine/core/library/worker/controller.hpp"
#include "tolvarine/core/library/worker/saver.hpp"

namespace tolvarine::core::library {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A write the test holds until it lets it go, counting the writes at work
// together and failing the ones it is told to.
struct HeldWrite {
  std::mutex mutex;
  std::condition_variable changed;
  bool held = true;
  int at_work = 0;
  int most_at_work = 0;
  std::vector<std::vector<std::string>> written;  // the virtual folders of each write
  int failures_left = 0;

  LibraryWrite write() {
    return [this](const fs::path& root, const UserLibraryManifest& m, bool keep) -> Result<void, std::string> {
      std::unique_lock lock(mutex);
      ++at_work;
      most_at_work = std::max(most_at_work, at_work);
      changed.notify_all();
      changed.wait(lock, [&] { return !held; });
      --at_work;
      written.push_back(m.virtual_folders);
      if (failures_left > 0) {
        --failures_left;
        return tl::unexpected(std::string("the disk is full"));
      }
      lock.unlock();
      return save_library_manifest(root, m, keep);
    };
  }
  void wait_at_work() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return at_work > 0; });
  }
  void let_go() {
    {
      std::lock_guard lock(mutex);
      held = false;
    }
    changed.notify_all();
  }
};
// Lets a held write go when a test ends early, before the saver it holds
// is waited for.
struct LetWriteGo {
  HeldWrite& held;
  ~LetWriteGo() { held.let_go(); }
};

class LibrarySaves : public ::testing::Test {
 protected:
  void SetUp() override {
    base = fs::temp_directory_path() / ("library_saves_" + std::to_string(::getpid()));
    fs::remove_all(base);
  }
  void TearDown() override {
    library_worker_threads().wait_idle();
    fs::remove_all(base);
  }
  // A change, and a poll a second after the last one (so a save is due).
  LibraryPollOutcome change(LibraryController& c, std::string folder) {
    c.manifest.virtual_folders = {std::move(folder)};
    mark_library_changed(c);
    now += std::chrono::seconds(2);
    return poll_library_results(c, now);
  }
  std::vector<std::string> on_disk() {
    return load_library_file(base / "data", "local_default", 0).manifest.virtual_folders;
  }

  fs::path base;
  Clock::time_point now = Clock::now();
};

TEST_F(LibrarySaves, TheFrameGoesOnWhileASaveIsHeldAndTheLastStateIsWritten) {
  HeldWrite held;
  LibraryController c = new_library_controller(base / "data", std::nullopt, std::nullopt);
  c.saver = std::make_unique<LibrarySaver>(held.write());
  const LetWriteGo let_go{held};
  int wakes = 0;
  c.repaint = [&] { ++wakes; };
  EXPECT_TRUE(change(c, "One").error_texts.empty());
  held.wait_at_work();
  // The save of "One" is held: the frames go on, and what they change
  // waits for the next save, the newest replacing the one before.
  EXPECT_FALSE(library_saved(c));
  EXPECT_TRUE(change(c, "Two").error_texts.empty());
  EXPECT_TRUE(change(c, "Three").error_texts.empty());
  EXPECT_FALSE(c.dirty) << "handed over";
  EXPECT_TRUE(on_disk().empty()) << "nothing written while the save is held";
  held.let_go();
  wait_for_library_saves(c);
  EXPECT_TRUE(library_saved(c));
  EXPECT_EQ(held.most_at_work, 1) << "one save at a time";
  EXPECT_EQ(held.written, (std::vector<std::vector<std::string>>{{"One"}, {"Three"}}));
  EXPECT_EQ(on_disk(), std::vector<std::string>{"Three"});
  EXPECT_EQ(wakes, 2) << "the window is woken for each save written";
}

TEST_F(LibrarySaves, AFailedSaveIsShownAndTheLibraryIsSavedAgain) {
  HeldWrite held;
  held.held = false;
  held.failures_left = 1;
  LibraryController c = new_library_controller(base / "data", std::nullopt, std::nullopt);
  c.saver = std::make_unique<LibrarySaver>(held.write());
  const LetWriteGo let_go{held};
  (void)change(c, "Kept");
  wait_for_library_saves(c);
  EXPECT_TRUE(c.dirty) << "still to be saved";
  now += std::chrono::seconds(2);
  const LibraryPollOutcome failed = poll_library_results(c, now);
  ASSERT_EQ(failed.error_texts.size(), 1u);
  EXPECT_EQ(failed.error_texts[0], "saving the library: the disk is full");
  wait_for_library_saves(c);
  EXPECT_TRUE(library_saved(c));
  EXPECT_EQ(on_disk(), std::vector<std::string>{"Kept"});
}

// Closing while a save is held waits for it, then writes what came after.
TEST_F(LibrarySaves, ClosingWaitsForTheSaveAtWork) {
  HeldWrite held;
  LibraryController c = new_library_controller(base / "data", std::nullopt, std::nullopt);
  c.saver = std::make_unique<LibrarySaver>(held.write());
  const LetWriteGo let_go{held};
  (void)change(c, "First");
  held.wait_at_work();
  c.manifest.virtual_folders = {"Last"};
  mark_library_changed(c);
  std::thread letting_go([&] { held.let_go(); });
  const LibraryPollOutcome closed = close_library(c, now);
  letting_go.join();
  EXPECT_TRUE(closed.error_texts.empty());
  EXPECT_TRUE(library_saved(c));
  EXPECT_EQ(held.most_at_work, 1);
  EXPECT_EQ(on_disk(), std::vector<std::string>{"Last"});
}

// The copy handed to the saver or the searcher is made 64 scores at least
// a poll, begun again when the library changes (at once after three
// restarts), and never changed once whole.
TEST(LibraryCopySlices, ACopyIsMadeOverSeveralPollsAndBegunAgainWhenTheLibraryChanges) {
  UserLibraryManifest m = new_user_library_manifest("local_default");
  m.virtual_folders = {"Set"};
  for (int i = 0; i < 200; ++i) {
    ScoreRecord r = new_score_record("score_" + std::to_string(i), "/s/" + std::to_string(i) + ".pdf",
                                     std::string(64, "0123456789abcdef"[i % 16]));
    r.title = "Piece " + std::to_string(i);
    m.scores.push_back(std::move(r));
  }
  const auto past = Clock::now() - std::chrono::seconds(1);
  LibraryCopy k;
  std::vector<std::size_t> copied;
  while (!copy_library_slice(k, m, 1, past)) copied.push_back(k.next);
  EXPECT_EQ(copied, (std::vector<std::size_t>{64, 128, 192}));
  EXPECT_EQ(*k.copy, m);

  // Whole: the copy stays as it is while the revision does.
  const auto whole = k.copy;
  m.scores.push_back(m.scores[0]);
  EXPECT_TRUE(copy_library_slice(k, m, 1, past));
  EXPECT_EQ(k.copy, whole);
  EXPECT_EQ(k.copy->scores.size(), 200u);

  // Changed while it is copied: begun again; after three restarts, at once.
  for (std::uint64_t revision = 2; revision <= 4; ++revision) {
    EXPECT_FALSE(copy_library_slice(k, m, revision, past));
    EXPECT_EQ(k.next, 64u);
  }
  m.scores[5].title = "Changed";
  EXPECT_TRUE(copy_library_slice(k, m, 5, past));
  EXPECT_EQ(*k.copy, m);
  EXPECT_EQ(whole->scores.size(), 200u) << "the copy handed out before is untouched";
}

// A setlist's items are copied a slice at a time after the scores (an
// import's setlist may hold as many items as the library has scores).
TEST(LibraryCopySlices, ASetlistsItemsAreCopiedASliceAtATime) {
  UserLibraryManifest m = new_user_library_manifest("local_default");
  for (int i = 0; i < 10; ++i)
    m.scores.push_back(new_score_record("score_" + std::to_string(i), "/s/" + std::to_string(i) + ".pdf",
                                        std::string(64, "0123456789abcdef"[i])));
  SetlistRecord concert{"set_1", "Concert", std::nullopt, {}, 1, 2};
  for (int i = 0; i < 150; ++i) concert.items.push_back({"score_" + std::to_string(i % 10), {}, {}, {}, 0});
  m.setlists = {SetlistRecord{"set_0", "Empty", std::nullopt, {}, 1, 1}, concert};
  const auto past = Clock::now() - std::chrono::seconds(1);
  LibraryCopy k;
  int calls = 1;
  while (!copy_library_slice(k, m, 1, past)) ++calls;
  EXPECT_EQ(calls, 3) << "the 150 items and the two setlists' ends, 64 a call";
  EXPECT_EQ(*k.copy, m);
}

// The copies of a frame take what is left of the one slice its poll set for
// the library's work: a search asked once that slice is spent copies the
// least and asks again in the next frame; each poll sets a slice of its own.
TEST(LibraryCopySlices, TheCopiesOfAFrameShareTheSliceItsPollSet) {
  LibraryController c;
  c.manifest = new_user_library_manifest("local_default");
  for (int i = 0; i < 1000; ++i) {
    ScoreRecord r = new_score_record("score_" + std::to_string(i), "/s/" + std::to_string(i) + ".pdf",
                                     std::string(64, "0123456789abcdef"[i % 16]));
    r.title = "Piece " + std::to_string(i);
    c.manifest.scores.push_back(std::move(r));
  }
  c.search_beside_from = 1;
  int wakes = 0;
  c.repaint = [&] { ++wakes; };
  LibraryQuery query;
  query.text = "piece";

  c.slices_until = Clock::now() - std::chrono::seconds(1);  // spent by the frame's merges
  EXPECT_FALSE(search_library_scores_beside(c, query, false, LibrarySortKey::Title));
  EXPECT_EQ(c.listing_copy.next, 64u);
  EXPECT_FALSE(c.listing_copy.whole);
  EXPECT_EQ(wakes, 1) << "woken to copy on";
  EXPECT_FALSE(c.searcher->newest()) << "asked once the copy is whole";

  const auto before = Clock::now();
  (void)poll_library_results(c, before);
  EXPECT_GE(c.slices_until, before + kSyncSlice);
  EXPECT_LE(c.slices_until, Clock::now() + kSyncSlice);
  library_worker_threads().wait_idle();
}

}  // namespace
}  // namespace tolvarine::core::library
