/*
 * Turns the kind, counts, size and names of a forScore import into short display texts, and cuts
 * typed text into tags. The functions keep no state and may be called in any order; the counted
 * phrases share one helper for singular and plural.
 */
#include "tolvarine/core/library/forscore/wizard_texts.hpp"

#include <cstdio>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/library/helpers.hpp"

namespace tolvarine::core::library {

namespace {

// Only 1 takes the singular, so zero reads "0 Scores".
std::string counted(std::uint64_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace

std::string_view forscore_kind_label(ForscoreKind kind) {
  switch (kind) {
    case ForscoreKind::Score4sc: return "forScore Score Container (.4sc)";
    case ForscoreKind::Setlist4ss: return "forScore Setlist (.4ss)";
    case ForscoreKind::Archive4sb: return "forScore Archive (.4sb)";
    case ForscoreKind::CsvIndexWithPdfs: return "forScore CSV Index";
    // The shared return after the switch also covers a value outside the enumerators. With no
    // default case, compilers can warn when a new kind lacks a label.
    case ForscoreKind::LoosePdfCollection: break;
  }
  return "PDF Collection";
}

std::string forscore_size_text(std::uint64_t bytes) {
  constexpr std::uint64_t kMiB = 1024 * 1024;
  // Rounds up, so 1 byte shows as "1 KB" and only an empty source as "0 KB".
  if (bytes < kMiB) return std::to_string((bytes + 1023) / 1024) + " KB";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / static_cast<double>(kMiB));
  return text;
}

std::string forscore_detection_line(const ForscoreImport& import) {
  return "Detected: " + std::string(forscore_kind_label(import.kind)) + " \u00b7 " +
         forscore_size_text(import.source_bytes) + " \u00b7 Source: " + import.source_name;
}

std::optional<std::string> common_item_key(const ForscoreImport& import) {
  std::vector<std::optional<std::string>> keys;
  keys.reserve(import.scores.size());
  // Unset keys are passed along too, so one score without a key is enough to suppress the common
  // key.
  for (const auto& s : import.scores) keys.push_back(s.metadata.key);
  return common_key_signature(keys);
}

std::vector<std::string> forscore_preview_chips(const ForscoreImport& import) {
  std::vector<std::string> chips{counted(import.scores.size(), "Score", "Scores"),
                                 counted(import.page_total, "Page", "Pages"),
                                 counted(import.bookmark_total, "Bookmark", "Bookmarks")};
  if (auto key = common_item_key(import)) chips.push_back("Key: " + *key);
  return chips;
}

// Splits at spaces, commas and semicolons, then strips leading '#' signs and drops empty pieces:
// "#jazz, swing;;#" gives "jazz" and "swing". Repeated tags are kept.
std::vector<std::string> split_tag_text(std::string_view text) {
  std::vector<std::string> tags;
  std::size_t start = 0;
  // With start equal to the size, find_first_of returns npos, which is capped to the size. That
  // last piece is empty, and start then passes the size and ends the loop.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find_first_of(" ,;", start), text.size());
    std::string_view piece = base::trim(text.substr(start, end - start));
    while (piece.starts_with('#')) piece.remove_prefix(1);
    piece = base::trim(piece);
    if (!piece.empty()) tags.emplace_back(piece);
    start = end + 1;
  }
  return tags;
}

std::string forscore_setlist_option_text(bool create_setlist, std::string_view collection_name,
                                         std::uint64_t piece_count) {
  // The name and count are left out when no setlist will be made.
  if (!create_setlist) return "Off: the scores go in the library only";
  return "\u201c" + std::string(base::trim(collection_name)) + "\u201d with " + counted(piece_count, "piece", "pieces");
}

std::string forscore_import_button_label(std::size_t score_count) {
  return "1-Click Import (" + counted(score_count, "Score", "Scores") + ")";
}

}  // namespace tolvarine::core::library
