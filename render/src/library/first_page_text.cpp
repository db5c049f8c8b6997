/*
 * Reads the text of a PDF's first page from bytes in memory, through a context made for that one
 * call; a failure at a step or a document without pages gives an empty optional.
 */
#include "tolvarine/render/library/first_page_text.hpp"

#include "tolvarine/render/context.hpp"

namespace tolvarine::render {

std::optional<std::string> first_page_text(core::library::PdfBytes bytes) {
  auto context = Context::create();
  if (!context) return std::nullopt;
  auto document = context->open_bytes(bytes);
  if (!document || document->page_count() < 1) return std::nullopt;
  auto text = document->page_text(0);
  if (!text) return std::nullopt;
  return std::move(*text);
}

core::library::FirstPageText library_first_page_text() { return &first_page_text; }

}  // namespace tolvarine::render
