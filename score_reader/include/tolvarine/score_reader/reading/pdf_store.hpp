#pragma once
// The reading stored inside a PDF, for the module's callers: storing a
// reading in PDF bytes, loading it back from an opened score or from bytes,
// and a PDF rewritten with some of its pages.
//
// A stored reading is used only while its version is 1 and it matches the
// document's pages (their count and their fingerprint), so a file whose
// pages changed never shows an old reading.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

struct PdfScore;

// The bytes of a new PDF that holds `pages` as its stored reading. Refuses a
// reading holding a float that is not finite, since it could never load.
// Errors: "Could not read the PDF: ", "Could not write the reading: ",
// "Could not pack the reading: ", "The PDF has no catalog: ", "Could not
// write the PDF: ", each followed by the cause.
Result<std::string> store_reading_in_pdf(std::string_view pdf_bytes, const std::vector<PageNotation>& pages);

// The stored pages of an opened score, or none when it holds no usable
// stored reading. Never fails otherwise.
std::optional<std::vector<PageNotation>> load_reading_from_pdf(const PdfScore& score);
// The same from the bytes of a PDF.
std::optional<std::vector<PageNotation>> load_reading_from_pdf_bytes(std::string_view pdf_bytes);

// The bytes of a new PDF holding only the pages with the given zero-based
// indexes, in the document's own order (repeated indexes count once). With
// every page kept a stored reading stays; with pages dropped it is left out,
// since it could not match the pages any more. Errors: "Could not read the
// PDF: ", "No such pages in a file of N." (no index, or one at or beyond the
// page count N), "Could not write the PDF: ".
Result<std::string> resave_pdf(std::string_view pdf_bytes, const std::vector<std::size_t>& indexes);

}  // namespace tolvarine::score_reader
