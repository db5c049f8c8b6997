#pragma once
// The three sample scores a new library is given: short engraved PDFs built
// into the program, each with an annotation file of a few markings beside
// it, written into the library's "samples" folder and listed as ordinary
// scores. "Reset Sample Scores" writes them again as they shipped; the
// user's own scores are never touched.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/library/worker/controller.hpp"

namespace tolvarine::core::library {

inline constexpr std::string_view kSampleFamilies[] = {"Piano", "Guitar", "Strings", "Voice"};

struct SampleScore {
  std::string_view key;
  std::string_view file_name;
  std::string_view title;
  std::string_view composer;
  std::string_view key_signature;
  std::string_view credit;  // engraver, source and licence of the engraving
  std::uint8_t family = 0;  // into kSampleFamilies
  std::uint64_t page_count = 0;
};
std::span<const SampleScore> sample_score_table();

// A row's built-in files: its PDF, and its annotation file as the
// annotation writer encodes the sample's markings.
std::span<const std::uint8_t> sample_score_pdf(std::size_t row);
std::vector<std::uint8_t> sample_score_annotations(std::size_t row);

struct SeededSample {
  std::filesystem::path pdf_path;
  std::string sha256_hash;
  std::size_t row = 0;
  std::uint64_t page_count = 0;
};

// Writes every row's PDF and annotation file into sample_scores_dir (made
// first), replacing files of the same names; stops at the first failure
// (files written so far stay).
Result<std::vector<SeededSample>, std::string> seed_sample_scores(const std::filesystem::path& data_root,
                                                                  std::string_view key);

// Seeds a library that was never seeded and has no score and no watched
// folder (nor replaced a file that could not be read): the files, the
// records, and a save. Nothing changes when the files cannot be written; a
// failed save leaves the records in memory, to be saved later.
Result<void, std::string> seed_samples_if_empty(LibraryController& c);

// Writes the samples again, adds the records of samples that have none,
// points every sample record (by its hash) back at its fresh file, and
// saves the library.
Result<std::vector<SeededSample>, std::string> reset_sample_scores(LibraryController& c);

}  // namespace tolvarine::core::library
