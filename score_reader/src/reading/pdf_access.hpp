#pragma once
// The PDF library behind the reading store, wrapped so that no exception
// leaves it and nothing else of the module includes its headers (they do not
// compile as C++20 with every compiler the project builds with, so the one
// file that includes them is kept to C++17).

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/result.hpp"

class QPDF;

namespace tolvarine::score_reader {

// Declared for the module in store.hpp; defined beside the PDF library.
std::string page_tree_print(QPDF& doc);
std::string pdf_producer_text(QPDF& doc);
Result<std::string> resave_pdf(std::string_view pdf_bytes, const std::vector<std::size_t>& indexes);

namespace pdf_access {

// A document loaded from bytes, owned by the caller.
struct Document;
struct DocumentDeleter {
  void operator()(Document* d) const;
};
using DocumentPtr = std::unique_ptr<Document, DocumentDeleter>;

// The document, or "Could not read the PDF: " and the library's message.
Result<DocumentPtr> open(std::string_view pdf_bytes);
QPDF& qpdf(Document& doc);
// Pages listed in the page tree; none when the tree cannot be walked.
std::optional<std::size_t> page_count(QPDF& doc);

// Stores `json` as the document's reading stream (replacing an older one)
// and saves the whole document. Errors: "Could not pack the reading: ",
// "The PDF has no catalog: ", "Could not write the PDF: ".
Result<std::string> store_and_save(Document& doc, std::string_view json);

// The whole document written again (streams keep their encoding; new ones
// stay unfiltered), or "Could not write the PDF: " and the library's message.
Result<std::string> save(QPDF& doc);

// The decoded text of the stored reading stream, or none.
std::optional<std::string> stored_reading_text(QPDF& doc);

}  // namespace pdf_access
}  // namespace tolvarine::score_reader
