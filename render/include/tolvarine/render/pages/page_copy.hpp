#pragma once
// Adding pages of another PDF to a document: both arrive as bytes, the
// result is the destination's new bytes; nothing is written to disk.

#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/render/error.hpp"

namespace tolvarine::render {

struct Copied {
  std::vector<std::uint8_t> bytes;  // a complete PDF file
};
struct NothingSelected {};
using PageCopyOutcome = std::variant<Copied, NothingSelected>;

// Copies the source pages named by `page_indices` (from 0, in the order
// they are to appear, repeats allowed) into the destination, after its last
// page when `append_at_end`, else before its first. The whole destination is
// written anew (no incremental update). An empty list is NothingSelected and
// opens nothing. An index beyond the source's pages, a document that does
// not open and a failed import or write are errors; the inputs are never
// changed.
Result<PageCopyOutcome, Error> copy_pdf_pages(std::span<const std::uint8_t> destination,
                                              std::span<const std::uint8_t> source,
                                              std::span<const std::uint64_t> page_indices, bool append_at_end);

}  // namespace tolvarine::render
