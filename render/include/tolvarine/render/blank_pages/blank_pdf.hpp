#pragma once
// A small PDF of blank pages, each of one size filled with one colour: the
// start of a new blank score and the pages inserted into an open one. The
// file is written by hand (PDF 1.5, one object per number, an uncompressed
// cross-reference stream last); nothing touches the disk.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tolvarine/base/result.hpp"

namespace tolvarine::render {

using Rgb8 = std::array<std::uint8_t, 3>;

struct BlankPdfRequest {
  std::uint64_t page_count = 1;
  float width = 612, height = 792;  // points
  Rgb8 color{255, 255, 255};
};

// The most pages written at once.
inline constexpr std::uint64_t kMaxBlankPages = 100;

struct BlankPdfError {
  enum class Kind : std::uint8_t { NoPages, TooManyPages, BadPageSize, WriteFailed };
  Kind kind = Kind::NoPages;
  std::uint64_t page_count = 0;  // TooManyPages
  float width = 0, height = 0;   // BadPageSize
  std::string text;              // WriteFailed
};

// Objects 1 (the page tree), then a content stream and its page for every
// page (2i + 2, 2i + 3), the catalog, the information dictionary and the
// cross-reference stream; the file identifier differs between any two calls
// of one process.
Result<std::vector<std::uint8_t>, BlankPdfError> write_blank_pdf(const BlankPdfRequest& request);

// "Ask for at least one page.", "That is 101 pages; 100 at a time is the
// most this can add.", "A page cannot be 0 by 792 points.", "The blank
// document could not be written: ...".
std::string blank_pdf_error_text(const BlankPdfError& error);

// "#F4ECD8", "F4ECD8", with white space around it and any number of leading
// "#": exactly six hexadecimal digits, red, green and blue. None otherwise.
std::optional<Rgb8> parse_hex_color(std::string_view text);

}  // namespace tolvarine::render
