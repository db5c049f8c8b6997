#pragma once
// The metadata guessed for a PDF entering the library: title, composers,
// genres, tags and key from the file name and its folders, the PDF's own
// document information and XMP, as a last resort the first lines of the
// first page, and the composers and works the library knows. Nothing here
// fails: a source that yields nothing contributes nothing.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/core/library/pdf_info.hpp"
#include "tolvarine/core/library/records.hpp"

namespace tolvarine::core::library {

struct SniffedMetadata {
  std::string title;
  std::vector<std::string> composers;
  std::vector<std::string> genres;
  std::vector<std::string> tags;
  std::optional<std::string> key_signature;
  std::optional<std::string> catalog_number;  // never stored in the library
  MetadataConfidence confidence = MetadataConfidence::Uncertain;
  bool operator==(const SniffedMetadata&) const = default;
};

// The text of a PDF's first page, lines apart by line feeds; none when the
// document or its page cannot be read. The page renderer provides it; the
// library itself reads no page content.
using FirstPageText = std::function<std::optional<std::string>(PdfBytes)>;

inline constexpr std::string_view kGenreWords[] = {
    "Renaissance", "Baroque", "Classical", "Romantic",   "Impressionist", "Modern", "Contemporary", "Flamenco", "Jazz",
    "Tango",       "Folk",    "Ragtime",   "Bossa Nova", "Blues",         "Pop",    "Rock",         "Sacred",   "Film"};

// `path_text`: a file name or a path relative to a folder (folders become
// tags, genres and a composer). `bytes`: the PDF when it could be read.
SniffedMetadata sniff_score_metadata(std::string_view path_text, std::optional<PdfBytes> bytes,
                                     const FirstPageText& first_page_text = {});

SniffedMetadata metadata_from_file_name(std::string_view path_text);
std::optional<SniffedMetadata> metadata_from_pdf_info(PdfBytes bytes);
// From the text of the first page (see FirstPageText).
std::optional<SniffedMetadata> metadata_from_first_page_text(std::string_view text);

struct KeyPhrase {
  std::string key;
  std::size_t begin = 0, end = 0;  // bytes of the whole phrase
};
// The first key phrase ("in E-flat major", "c-moll") and its canonical key.
std::optional<KeyPhrase> key_phrase_in_text(std::string_view text);
bool looks_like_composer(std::string_view text);
// Split at "&", ";", "/" and " and ".
std::vector<std::string> split_person_names(std::string_view text);
// "#Jazz Standards" gives "jazz-standards".
std::string tag_slug(std::string_view text);
void append_unique_ignoring_case(std::vector<std::string>& target, const std::vector<std::string>& source);

}  // namespace tolvarine::core::library
