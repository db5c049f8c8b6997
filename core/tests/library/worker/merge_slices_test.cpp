// The controller's per-frame drain while a large import is merged: each
// kind of import is written into a large library over many polls, none of
// them holding the frame long, and the library is saved once it is whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <set>

#include "large_imports.hpp"
#include "tolvarine/base/channel.hpp"
#include "worker_bound.hpp"

namespace tolvarine::core::library {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kLargeImport = 30'000;

class MergeSlices : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("merge_slices_" + std::to_string(::getpid()));
    fs::remove_all(root);
  }
  void TearDown() override { fs::remove_all(root); }
  // A controller over `library` whose worker has answered with `result`;
  // its saves held until the merge is measured.
  LibraryController answered(UserLibraryManifest library, LibraryResult result) {
    LibraryController c = new_library_controller(root, std::nullopt, std::nullopt);
    c.manifest = std::move(library);
    c.save_blocked = "held for the drain measured";
    c.save_block_reported = true;
    auto [requests, worker_end] = base::make_channel<LibraryRequest>();
    auto [results, from_worker] = base::make_channel<LibraryResult>();
    c.worker = LibraryWorkerLink{std::move(requests), std::move(from_worker), 1, {""}, {}};
    EXPECT_TRUE(results.send(std::move(result)));
    return c;
  }
  void merge(const std::string& kind);
  fs::path root;
};

void MergeSlices::merge(const std::string& kind) {
  SCOPED_TRACE(kind);
  LibraryController c = answered(large_imports::library_of(kLargeImport), large_imports::answer(kind, kLargeImport));
  std::size_t polls = 0, added = 0;
  Clock::duration longest{};
  const auto give_up = Clock::now() + kWorkerBound;
  // What the screens list is made again once the merge is whole (or when
  // the list moved), not for each slice: until then they list the library
  // as it was.
  const std::size_t before = c.manifest.scores.size();
  ASSERT_EQ(search_library_scores(c, {}, false, LibrarySortKey::Title).size(), before);
  std::size_t relisted = 0;
  bool moved = false;
  do {
    const ScoreRecord* place = c.manifest.scores.data();
    const std::uint64_t listing = c.listing_revision;
    const auto start = Clock::now();
    const LibraryPollOutcome out = poll_library_results(c, start);
    longest = std::max(longest, Clock::now() - start);
    added += out.added_score_ids.size();
    ++polls;
    moved = moved || c.manifest.scores.data() != place;
    if (c.listing_revision != listing && c.manifest.scores.data() == place) ++relisted;
    if (!c.applying.empty() && !moved) {
      EXPECT_EQ(search_library_scores(c, {}, false, LibrarySortKey::Title).size(), before) << "after poll " << polls;
    }
  } while (!c.applying.empty() && Clock::now() < give_up);
  EXPECT_LE(relisted, 1u) << "the screens' list was made again in " << relisted << " of " << polls << " polls";
  EXPECT_EQ(search_library_scores(c, {}, false, LibrarySortKey::Title).size(), c.manifest.scores.size());

  EXPECT_TRUE(c.applying.empty()) << "still merging after five minutes, " << polls << " polls";
  EXPECT_GT(polls, 1u) << "merged within one frame";
  // How long a poll holds the frame is measured by the import benchmark, not
  // here: a loaded or sanitized run stretches any bound on the clock.
  RecordProperty("longest_poll_ms", std::to_string(std::chrono::duration<double, std::milli>(longest).count()));
  // A tenth of the import is already in the library.
  EXPECT_EQ(added, kLargeImport - kLargeImport / 10);
  EXPECT_EQ(c.manifest.scores.size(), 2 * kLargeImport - kLargeImport / 10);
  std::set<std::string> ids;
  for (const ScoreRecord& s : c.manifest.scores) EXPECT_TRUE(ids.insert(s.id).second) << s.id;

  // Saved once whole: the copy for the saver is made over the next polls.
  c.save_blocked.reset();
  const auto saved_by = Clock::now() + kWorkerBound;
  do (void)poll_library_results(c, Clock::now());
  while (!library_saved(c) && Clock::now() < saved_by);
  EXPECT_TRUE(library_saved(c));
  EXPECT_EQ(c.save_serial, 1u) << "one save";
  c.worker.reset();
}

// The index of a library too large to index within one slice is made over
// several polls and kept between them, and the one score imported is added.
TEST_F(MergeSlices, TheIndexOfALargeLibraryIsMadeOverSeveralPolls) {
  ZipArchiveImported zip;
  zip.zip = "/in/one.zip";
  zip.records = std::vector<std::pair<ScoreRecord, std::string>>{{large_imports::score(1, "zip"), ""}};
  LibraryController c = answered(large_imports::library_of(8 * kLargeImport), std::move(zip));
  std::size_t added = 0;
  const auto give_up = Clock::now() + kWorkerBound;
  do added += poll_library_results(c, Clock::now()).added_score_ids.size();
  while (!c.applying.empty() && Clock::now() < give_up);
  EXPECT_TRUE(c.applying.empty()) << "the index was never whole";
  EXPECT_EQ(added, 1u);
  c.worker.reset();
}

TEST_F(MergeSlices, ALargeZipImportIsMergedOverManyShortPollsAndSavedWhole) { merge("zip"); }
TEST_F(MergeSlices, ALargeForscoreImportIsMergedOverManyShortPollsAndSavedWhole) { merge("forscore"); }
TEST_F(MergeSlices, ALargeLibraryArchiveIsMergedOverManyShortPollsAndSavedWhole) { merge("tvlib"); }
TEST_F(MergeSlices, ALargeFolderSyncIsMergedOverManyShortPollsAndSavedWhole) { merge("folder"); }

}  // namespace
}  // namespace tolvarine::core::library
