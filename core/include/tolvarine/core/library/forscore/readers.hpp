#pragma once
// The readers and writers of forScore's own formats: the score file (a
// gzip-compressed binary property list carrying the PDF and its metadata),
// the CSV index (one row per score and bookmark), and the setlist text of a
// package's "manifest.xml".

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/library/forscore/forscore.hpp"
#include "tolvarine/core/library/records.hpp"
#include "tolvarine/core/plist/binary_plist.hpp"

namespace tolvarine::core::library {

// --- score files ------------------------------------------------------------

// `name` names the file in messages. The decompression counts against the
// limits and the import's running total.
Result<ForscoreScore, ForscoreError> read_forscore_score_file(std::span<const std::uint8_t> bytes,
                                                              const ImportLimits& limits, std::uint64_t& total,
                                                              std::string_view name);
std::optional<std::string> plist_value_text(const plist::PlistValue& value);
std::optional<std::int64_t> plist_value_integer(const plist::PlistValue& value);
std::optional<ForscoreBookmark> read_plist_bookmark(const plist::PlistDictionary& dictionary);

// --- the CSV index ------------------------------------------------------------

char detect_csv_delimiter(std::string_view text);
std::vector<std::vector<std::string>> parse_csv_records(std::string_view text, char delimiter);
// The data rows in file order; never fails.
std::vector<ForscoreMetadata> read_forscore_index_csv(std::string_view text);

inline constexpr std::string_view kForscoreIndexHeader =
    "Title,Composer,Genre,Tags,Rating,Difficulty,Time,Key,Page,Reference";
// The score's row, then one row per bookmark.
std::vector<ForscoreMetadata> forscore_index_rows(const ScoreRecord& score);
// The ten cells of a row, quoted where needed, joined with ",".
std::string forscore_csv_line(const ForscoreMetadata& row);
std::string csv_field(std::string_view text);
// The header and, for a score, its rows; every line ends with CR LF.
std::string write_forscore_index_csv(const ScoreRecord* score);

// --- setlist text -------------------------------------------------------------

struct ParsedSetlistItem {
  std::string file;
  std::string title;
  std::optional<std::string> composer;
  std::uint64_t sequence = 0;
  std::uint64_t page = 1;
  std::optional<std::uint64_t> pages;
  bool operator==(const ParsedSetlistItem&) const = default;
};
struct ParsedSetlist {
  std::string name;
  std::vector<ParsedSetlistItem> items;  // by sequence
  bool operator==(const ParsedSetlist&) const = default;
};
std::optional<ParsedSetlist> parse_forscore_setlist(std::string_view text);
std::optional<std::string> read_tag_attribute(std::string_view tag, std::string_view name);

std::string xml_escape(std::string_view text);
struct ExportFileName {
  std::string score_id;
  std::string file_name;
};
std::string write_forscore_setlist(const SetlistRecord& setlist, const std::vector<ScoreRecord>& scores,
                                   const std::vector<ExportFileName>& names);

}  // namespace tolvarine::core::library
