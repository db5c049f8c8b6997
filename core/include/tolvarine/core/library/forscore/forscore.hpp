#pragma once
// Collections made by forScore, another vendor's sheet-music program: the
// kinds of input (score files, setlists, backups, a CSV index beside PDFs, a
// folder of PDFs), the one error type of their import, the records an
// import produces, and the small text rules the readers share.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "tolvarine/core/containers/limits.hpp"

namespace tolvarine::core::library {

enum class ForscoreKind : std::uint8_t { Score4sc, Setlist4ss, Archive4sb, CsvIndexWithPdfs, LoosePdfCollection };
std::string_view forscore_kind_name(ForscoreKind kind);

enum class ForscoreFailure : std::uint8_t {
  OutsideImportFolder,
  ExpandsTooFar,
  NotForscore,
  Decompress,
  Container,
  UnexpectedLayout,
  NoPdf,
  Io,
};
struct ForscoreError {
  ForscoreFailure failure = ForscoreFailure::Io;
  std::string detail;
  // "refused an archive entry outside the import folder: ...", "refused an
  // entry that expands too far: ...", "not a forScore file (...)", "could not
  // decompress: ...", "could not read the forScore container: ...", "the
  // forScore container has an unexpected layout", "the forScore container
  // holds no PDF", or the system's text alone.
  std::string text() const;
  friend bool operator==(const ForscoreError&, const ForscoreError&) = default;
};
ForscoreError forscore_error(const containers::ContainerError& e);

using containers::ImportLimits;
using containers::kForscoreImportLimits;

// --- records ---------------------------------------------------------------

struct ForscoreMetadata {
  std::string title;
  std::optional<std::string> composer;  // several names may be apart by ";"
  std::optional<std::string> genre;
  std::vector<std::string> tags;
  std::optional<std::uint8_t> rating;      // 1 to 5
  std::optional<std::uint8_t> difficulty;  // 1 to 5
  std::optional<std::uint32_t> duration_seconds;
  std::optional<std::string> key;
  std::uint64_t page_index = 0;             // 0-based first page of an index row
  std::optional<std::uint64_t> page_count;  // pages an index row covers
  std::string file;                         // the file the score came from
  bool operator==(const ForscoreMetadata&) const = default;
};

struct ForscoreBookmark {
  std::string title;
  std::optional<std::string> composer;
  std::optional<std::string> identifier;
  std::uint64_t first_page = 1;  // 1-based
  std::uint64_t last_page = 1;
  std::uint64_t indent = 1;
  bool operator==(const ForscoreBookmark&) const = default;
};

// A PDF on disk, or the PDF itself (from a score file).
using ForscorePdf = std::variant<std::filesystem::path, std::vector<std::uint8_t>>;

struct ForscoreScore {
  ForscoreMetadata metadata;
  std::string id;  // "item_<index>" once numbered
  std::vector<ForscoreBookmark> bookmarks;
  ForscorePdf pdf;
  std::uint64_t pdf_page_count = 0;
  std::uint64_t index = 0;
  bool operator==(const ForscoreScore&) const = default;
};

struct ForscoreOrderEntry {
  bool is_bookmark = false;
  std::uint64_t bookmark_index = 0;  // meaningful only for a bookmark
  std::uint64_t score_index = 0;
  bool operator==(const ForscoreOrderEntry&) const = default;
};

struct ForscoreImport {
  std::string name;
  std::string source_name;
  ForscoreKind kind = ForscoreKind::Score4sc;
  std::vector<ForscoreScore> scores;
  std::vector<ForscoreOrderEntry> order;
  std::vector<std::string> composers;
  std::vector<std::string> tags;
  std::vector<std::string> warnings;
  std::uint64_t source_bytes = 0;
  std::uint64_t page_total = 0;
  std::uint64_t bookmark_total = 0;
};

// --- shared text rules -------------------------------------------------------

// Unicode white space off both ends, then Normalization Form C.
std::string clean_text(std::string_view text);
// Full Unicode lower-casing (root locale).
std::string unicode_lowercase(std::string_view text);
// Texts kept once each: clean_text of every text pushed, unless it is empty
// or equals one kept when both are lower-cased (the form met first is kept),
// each lower-cased once.
class UniqueTexts {
 public:
  void push(std::string_view text);
  // The kept texts in the order of their lower-cased forms, ties as met.
  std::vector<std::string> sorted() &&;

 private:
  std::vector<std::pair<std::string, std::string>> kept_;  // lower-cased, as met
  std::unordered_set<std::string> seen_;
};
// "Clair de lune (Debussy)" gives ("Clair de lune", "Debussy"); catalogue
// numbers, years and an empty title stay whole.
std::pair<std::string, std::optional<std::string>> split_title_composer(std::string_view text);
// Split at ";", parts trimmed, empty parts dropped.
std::vector<std::string> split_semicolon_list(const std::optional<std::string>& text);
// For each score, one entry per bookmark, or one for the whole score.
std::vector<ForscoreOrderEntry> default_forscore_order(const std::vector<ForscoreScore>& scores);

}  // namespace tolvarine::core::library
