#pragma once
// New drawing added to existing pages without disturbing what they show: the
// page's own content wrapped in a save and restore before the new content,
// named resources registered where the content finds them. Errors are the
// library's texts.

#include "reading/qpdf_include.hpp"  // first: before any qpdf header

#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/result.hpp"

namespace tolvarine::score_reader {

// A loaded document with its pages in order; `bytes` outlives the library's
// reading of them.
struct EditedPdf {
  std::string bytes;
  QPDF pdf;
  std::vector<QPDFObjGen> pages;
};

// The document, or "Could not read the PDF: " and the library's text.
Result<std::unique_ptr<EditedPdf>> load_edited_pdf(std::string_view pdf_bytes);
// "No page 4 in a file of 3" for the first index past the last page.
Result<void> check_page_index(std::uint64_t page_index, std::size_t page_count);

// Contents becomes [q stream, the page's earlier entries..., stream of
// "Q\n" + content].
Result<void> append_page_content(QPDF& pdf, QPDFObjGen page, std::string_view content);

// The name under which `value` can be registered in the page's resources of
// `category` ("Font", "ExtGState") without re-pointing what the page already
// uses: `name` when it is free or already holds `value`, else the first free
// of name1, name2, ...
Result<std::string> free_resource_name(QPDF& pdf, QPDFObjGen page, std::string_view category, std::string_view name,
                                       QPDFObjectHandle value);

// Registers `value` under the free name that free_resource_name gives for
// `name` (in the page's own, shared or inherited resource dictionary; an
// inherited one becomes the page's own copy) and returns that name.
Result<std::string> add_page_resource(QPDF& pdf, QPDFObjGen page, std::string_view category, std::string_view name,
                                      QPDFObjectHandle value);

// "q\n" and the display matrix as a "cm" line.
std::string display_matrix_text(QPDF& pdf, QPDFObjGen page, float& w, float& h);

}  // namespace tolvarine::score_reader
