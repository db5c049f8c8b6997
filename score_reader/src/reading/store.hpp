#pragma once
// The reading stored inside the PDF (its public part: reading/pdf_store.hpp),
// the fingerprint that ties it to the pages, the producer text and the file
// written in place.
//
// The catalogue key `TolvarineReading` refers to a stream whose dictionary
// has /Type /TolvarineReading and whose content is the compact JSON of the
// Carried record, Flate-compressed (zlib, best level) only when that saves
// more than 19 bytes. A stored reading is used only while its version is 1,
// its page count is the document's and its fingerprint is the document's.
//
// No exception leaves these functions: failures of the PDF library become
// error texts (or, on loading, no reading).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/score_reader/reading/model.hpp"
#include "tolvarine/score_reader/reading/pdf_store.hpp"

class QPDF;

namespace tolvarine::score_reader {

// 16 lower-case hex digits of a 64-bit FNV-1a hash over every page in page
// order: its number from 1 (4 bytes, least significant first), its MediaBox,
// CropBox and Rotate (found on the page or inherited, as "Key=value"), and
// its decoded content streams each followed by a line feed (or "unread"
// when the content cannot be had within 64 MiB). Empty when the page tree
// itself cannot be walked; such a document never uses a stored reading.
std::string page_tree_print(QPDF& doc);

// The stored pages of an opened document with `page_count` pages, or none
// when it holds no usable stored reading. Never fails otherwise.
std::optional<std::vector<PageNotation>> load_reading_from_pdf(QPDF& doc, std::size_t page_count);

// "Creator · Producer" of the document information dictionary, each cleaned
// of control characters and trimmed, duplicates and empty ones dropped, at
// most 255 characters; possibly empty.
std::string pdf_producer_text(QPDF& doc);

// Files: read the PDF at `path`, store the reading in it, and replace the
// file through a temporary file beside it and a rename.
Result<void> store_reading_in_pdf_file(const std::filesystem::path& path, const std::vector<PageNotation>& pages);

// Replaces `path` with `bytes` through base's safe save (a part file beside
// the target, a link's target resolved, the folder flushed); the old file
// stays as it was on any failure.
Result<void> write_file_replacing(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tolvarine::score_reader
