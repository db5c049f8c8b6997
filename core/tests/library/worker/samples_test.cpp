/*
 * Checks the built-in sample scores and how they enter a library: first the embedded PDFs and
 * annotations by themselves, then seeding, reset and the cases where seeding must leave the
 * library as it was. The library tests work on real files below the fixture's temporary folder,
 * and compare the manifest in memory with what is on disk.
 */
#include "tolvarine/core/library/worker/samples.hpp"

#include "library/temp_folder.hpp"
#include "tolvarine/core/library/helpers.hpp"
#include "tolvarine/core/library/library_file.hpp"
#include "tolvarine/core/library/pdf_info.hpp"
#include "tolvarine/core/sidecar/load.hpp"

namespace tolvarine::core::library {
namespace {

namespace fs = std::filesystem;

using SampleScores = TempFolderTest;

TEST_F(SampleScores, TheBuiltInFilesAreEngravedScoresWithReadableMarkings) {
  const auto table = sample_score_table();
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[2].key.size(), 22u);
  for (std::size_t row = 0; row < table.size(); ++row) {
    const auto pdf = sample_score_pdf(row);
    ASSERT_GT(pdf.size(), 1000u);
    EXPECT_EQ(count_pdf_pages(pdf), table[row].page_count) << table[row].key;
    EXPECT_EQ(pdf_info_string(pdf, "/Title"), std::string(table[row].title));
    const auto marks = sample_score_annotations(row);
    const auto state = load_sidecar(marks);
    ASSERT_TRUE(state) << table[row].key;
    EXPECT_EQ(state->texts.size(), 3u);
    EXPECT_EQ(state->strokes.size(), 1u);
  }
  // Row 3 is one past the last sample and gives empty bytes.
  EXPECT_TRUE(sample_score_pdf(3).empty());
}

TEST_F(SampleScores, AnEmptyLibraryIsSeededOnceAndResetPutsThemBack) {
  LibraryController c = new_library_controller(base, std::nullopt, std::nullopt);
  ASSERT_TRUE(seed_samples_if_empty(c));
  ASSERT_EQ(c.manifest.scores.size(), 3u);
  EXPECT_TRUE(c.manifest.samples_seeded);
  // Seeding saves the library itself: nothing is left to save, and the file loaded below equals
  // the manifest in memory.
  EXPECT_FALSE(c.dirty);
  const fs::path folder = sample_scores_dir(base, c.manifest.user_key);
  for (const auto& s : c.manifest.scores) {
    EXPECT_TRUE(s.is_sample && s.annotated);
    EXPECT_EQ(s.id, "score_" + s.sha256_hash.substr(0, 16));
    EXPECT_EQ(s.file_path.parent_path(), folder);
    EXPECT_TRUE(fs::is_regular_file(with_extension(s.file_path, "zelk")));
    EXPECT_EQ(sha256_file_hex(s.file_path).value(), s.sha256_hash);
  }
  EXPECT_EQ(c.manifest.scores[0].tags, (std::vector<std::string>{"Sample", "Piano"}));
  const LoadedLibrary saved = load_library_file(base, c.manifest.user_key, 0);
  EXPECT_EQ(saved.manifest, c.manifest);

  // The user removes the samples: they are not seeded again.
  c.manifest.scores.clear();
  // The call still succeeds on the emptied library but adds nothing, because samples_seeded stays
  // set.
  ASSERT_TRUE(seed_samples_if_empty(c));
  EXPECT_TRUE(c.manifest.scores.empty());

  // Reset: the marked-up annotation file and a moved record go back as they shipped.
  ScoreRecord moved = new_score_record("mine", base / "elsewhere.pdf", "");
  // A record that is not a sample. Reset keeps it in first place and puts the three samples back
  // after it, which makes four.
  c.manifest.scores.push_back(moved);
  const fs::path marks = folder / "capricho_arabe.zelk";
  write(marks.lexically_relative(base), "scribbled over");
  auto reset = reset_sample_scores(c);
  ASSERT_TRUE(reset) << reset.error();
  EXPECT_EQ(c.manifest.scores.size(), 4u);
  EXPECT_EQ(c.manifest.scores[0].id, "mine");
  // Row 1 is the piece whose annotations were overwritten. Only the lengths are compared, not the
  // bytes.
  EXPECT_EQ(read(marks).size(), sample_score_annotations(1).size());
  EXPECT_FALSE(c.dirty);
}

TEST_F(SampleScores, ALibraryWithAWatchedFolderOrScoresIsNotSeeded) {
  LibraryController c = new_library_controller(base, std::nullopt, std::nullopt);
  // A watched folder is enough to hold seeding back, even with no scores. The call reports
  // success, yet neither sets the flag nor makes the samples folder.
  c.manifest.watched_roots.push_back({"root_1", base / "music", "music", true, false, std::nullopt, 0});
  ASSERT_TRUE(seed_samples_if_empty(c));
  EXPECT_TRUE(c.manifest.scores.empty());
  EXPECT_FALSE(c.manifest.samples_seeded);
  EXPECT_FALSE(fs::exists(sample_scores_dir(base, c.manifest.user_key)));
}

TEST_F(SampleScores, AFolderThatCannotBeMadeLeavesTheLibraryAlone) {
  LibraryController c = new_library_controller(base, std::nullopt, std::nullopt);
  // A plain file stands where the samples folder would go, so the folder cannot be made. The error
  // must come before any record is added or the library is marked as seeded.
  write(fs::path("libraries") / c.manifest.user_key / "samples", "a file in the way");
  auto seeded = seed_samples_if_empty(c);
  EXPECT_FALSE(seeded);
  EXPECT_TRUE(c.manifest.scores.empty());
  EXPECT_FALSE(c.manifest.samples_seeded);
}

}  // namespace
}  // namespace tolvarine::core::library
