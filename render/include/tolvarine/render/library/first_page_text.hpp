#pragma once
// The library's last resort for a PDF's title: the text of its first page,
// read by the page engine on the calling thread (the library worker).

#include <optional>
#include <string>

#include "tolvarine/core/library/sniffer.hpp"

namespace tolvarine::render {

// The first page's text, lines apart by line feeds; none when the bytes are
// no PDF, the document has no page or the page cannot be read.
std::optional<std::string> first_page_text(core::library::PdfBytes bytes);

// first_page_text as the library's sniffer takes it.
core::library::FirstPageText library_first_page_text();

}  // namespace tolvarine::render
