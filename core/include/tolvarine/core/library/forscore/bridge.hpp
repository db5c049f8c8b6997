#pragma once
// The second half of a forScore import: the collection read by
// import_forscore_container, its PDFs copied into the library's imports
// folder, turned into library records (new scores, or details merged into
// scores the library already holds), bookmarks, tags, a library, a virtual
// folder and on request one setlist in the collection's order. In memory
// only; the caller saves the library. Also the forScore import preview's
// score rows and the setlist package the library exports for forScore.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/library/forscore/forscore.hpp"
#include "tolvarine/core/library/import.hpp"
#include "tolvarine/core/library/records.hpp"
#include "tolvarine/core/library/score_index.hpp"

namespace tolvarine::core::library {

struct ForscoreBridgeOptions {
  std::string title;         // blank: the import's name
  std::string setlist_name;  // blank: the title
  std::vector<std::string> tags;
  std::optional<std::string> library_id;
  std::optional<std::string> folder;
  bool create_setlist = false;
  std::filesystem::path destination_folder;
};

struct ForscoreBridgeResult {
  std::string title;
  std::vector<std::string> score_ids;  // per placed PDF, in order
  std::vector<std::string> new_score_ids;
  std::optional<std::string> setlist_id;
  std::uint64_t placed_count = 0;
  std::uint64_t duplicate_count = 0;
  std::uint64_t bookmark_count = 0;
};

// What import_pdfs_into_folder copies for an import: each score's PDF.
std::vector<PdfToImport> forscore_pdfs_to_import(const ForscoreImport& import);

ScoreRecord score_record_from_forscore(const ForscoreScore& score, const std::filesystem::path& file_path,
                                       std::string_view sha256_hash, std::string_view id);

// The whole merge at once (a ForscoreMerge without a budget).
ForscoreBridgeResult forscore_to_library(UserLibraryManifest& library, const ForscoreImport& import,
                                         const std::vector<ImportedPdfFile>& files,
                                         const ForscoreBridgeOptions& options, std::uint64_t now);

// The merge of one import a slice at a time, in time linear in the files and
// the library: the library's scores are found through the index, each
// score's bookmarks through a set of their ids and places.
class ForscoreMerge {
 public:
  ForscoreMerge(ForscoreImport import, std::vector<ImportedPdfFile> files, ForscoreBridgeOptions options,
                std::uint64_t now);
  // Goes on until the merge is whole (true) or `deadline` has passed
  // (false); the index must be ready (ScoreIndex::build).
  bool apply_slice(UserLibraryManifest& library, ScoreIndex& index, std::chrono::steady_clock::time_point deadline);
  const ForscoreBridgeResult& result() const { return out_; }
  ForscoreBridgeResult take_result() { return std::move(out_); }
  const std::vector<ImportedPdfFile>& files() const { return files_; }

 private:
  struct Marks {
    std::size_t seen = 0;  // the score's bookmarks these keys were made of
    std::unordered_set<std::string> ids;
    std::map<std::pair<std::uint64_t, std::string>, std::string> places;  // the first id at each page and title
  };
  void start(UserLibraryManifest& library, ScoreIndex& index);
  void merge_file(UserLibraryManifest& library, ScoreIndex& index, const ImportedPdfFile& file);
  void finish(UserLibraryManifest& library);

  ForscoreImport import_;
  std::vector<ImportedPdfFile> files_;
  ForscoreBridgeOptions options_;
  std::uint64_t now_;
  bool started_ = false, finished_ = false;
  std::size_t next_ = 0;
  std::optional<std::string> folder_, target_;
  std::vector<std::string> option_tags_;
  std::vector<std::optional<std::string>> placed_;
  std::vector<std::vector<std::string>> bookmark_ids_;
  std::unordered_map<std::string, Marks> marks_;  // by score id
  ForscoreBridgeResult out_;
};

// The done banner: "Imported “Title” with 3 bookmarks & created a setlist!
// (1 score was already in your library.)"
std::string import_summary_text(const ForscoreBridgeResult& result);

// --- the import preview's score rows -----------------------------------------

// "a–b", or "a" alone when b is not after a; with the prefix "Page a–b".
std::string page_range_text(std::uint64_t a, std::uint64_t b, bool prefix);

struct ForscorePreviewRow {
  bool has_bookmarks = false;
  bool expanded = false;
  std::string title, page_text, composer_text;
  std::string_view type = "Master PDF Score";
};
// One flag per score, all collapsed, except that a single score starts open.
std::vector<bool> initial_expanded_rows(std::size_t score_count);
ForscorePreviewRow preview_score_row(const ForscoreScore& score, std::size_t index, const std::vector<bool>& expanded);
// A click on a row's toggle; an index without a flag changes nothing.
void toggle_expanded_row(std::vector<bool>& expanded, std::size_t index);

// --- the setlist package --------------------------------------------------------

struct ForscoreSetlistPackage {
  std::vector<std::uint8_t> bytes;    // a ZIP: manifest.xml, index.csv and the PDFs
  std::vector<std::string> left_out;  // titles of scores whose PDF could not be read
};
// The setlist's scores (each once, in item order), their PDFs under unique
// names, the setlist text and the index rows. A PDF that cannot be read is
// left out of the package and named in `left_out`.
Result<ForscoreSetlistPackage, std::string> write_forscore_setlist_export(const SetlistRecord& setlist,
                                                                          const std::vector<ScoreRecord>& scores);

}  // namespace tolvarine::core::library
