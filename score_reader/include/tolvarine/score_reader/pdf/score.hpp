#pragma once
// An engraved PDF opened for reading, its page geometry, and page reading.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/base/result.hpp"
#include "tolvarine/score_reader/overrides/system_edits.hpp"
#include "tolvarine/score_reader/pdf/page_primitives.hpp"

namespace tolvarine::score_reader {

struct ObjectId {
  std::uint32_t number = 0;
  std::uint16_t generation = 0;
  friend bool operator==(const ObjectId&, const ObjectId&) = default;
};
struct ObjectIdHash {
  std::size_t operator()(const ObjectId& id) const noexcept {
    return std::hash<std::uint64_t>{}((std::uint64_t{id.number} << 16) | id.generation);
  }
};

// Affine 2x3 matrix (a b c d e f): (x, y) -> (a x + c y + e, b x + d y + f),
// and concat(m, n), the matrix that applies m first and then n.
using Matrix = base::Matrix;
using base::concat;

struct PageBox {
  Matrix to_view;
  Matrix from_view;
  float width = 0, height = 0;
};

struct OpenError {
  enum class Kind { Password, Unreadable };
  Kind kind = Kind::Unreadable;
  std::string message;
};
std::string write_open_error(const OpenError& error);

// Roles a glyph override can give; the values belong to the glyph classifier.
enum class SymbolRole : std::uint16_t;

struct FontOverride {
  std::string font_name;
  bool is_text = false;
};
struct GlyphOverride {
  std::string font_name;
  std::uint64_t fingerprint = 0;
  std::optional<SymbolRole> role;
};
struct ReaderOverrides {
  std::vector<GlyphOverride> glyphs;
  std::vector<FontOverride> fonts;
  // The user's splits and joins of systems, each with its page (from 0), in
  // the order they were made.
  std::vector<std::pair<std::size_t, SystemEdit>> systems;
};

struct PdfDocument;  // the object-model library's document (src/pdf)

struct PdfScore {
  std::shared_ptr<PdfDocument> document;
  std::vector<ObjectId> page_ids;
  ReaderOverrides overrides;
  std::vector<std::pair<std::size_t, PageItem>> page_items;
  std::unordered_set<ObjectId, ObjectIdHash> hidden_groups;
};

Result<PdfScore, OpenError> open_pdf_document(std::span<const std::uint8_t> bytes);
// The same, the document keeping the buffer handed over in place of a copy
// of its bytes.
Result<PdfScore, OpenError> open_pdf_document(std::vector<std::uint8_t>&& bytes);

// Why a page could not be read: a page the file does not hold, content that
// cannot be decoded or interpreted. A page with no content is no failure: it
// reads as an empty page.
struct PageReadError {
  std::size_t page = 0;  // from 0
  std::string message;
};

// Reads page `page_index` (from 0).
Result<PagePrimitives, PageReadError> read_pdf_page(const PdfScore& score, std::size_t page_index);

// The page driver; `blind` selects the blind glyph mode of the text reader.
Result<PagePrimitives, PageReadError> read_page_primitives(const PdfScore& score, std::size_t page_index, bool blind);

PageBox page_box(const PdfScore& score, ObjectId page);

// Blind reading: glyphs with outlines become shapes, the rest lose their
// font, name and Unicode value.
void apply_blind_reading(PagePrimitives& page);

// Whether an unreadable score is a scan: 0 when some reading (`Notation`
// with a `staves` list) holds notation, 1 when a page has raster images,
// else 2.
template <typename Notation>
int probe_pages(const PdfScore& score, const std::vector<Notation>& readings) {
  for (const auto& r : readings)
    if (!r.staves.empty()) return 0;
  for (std::size_t i = 0; i < score.page_ids.size(); ++i)
    if (auto page = read_pdf_page(score, i); page && page->raster_image_count != 0) return 1;
  return 2;
}

// The document's Creator and Producer, cleaned and joined by " · " (the
// reading store's pdf_producer_text over the opened document).
std::string pdf_producer_text(const PdfScore& score);

}  // namespace tolvarine::score_reader
