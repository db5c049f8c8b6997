/*
 * Registers the PDF search window under the name that window_rows() matches against kWindowOrder.
 */
#include "tolvarine/client/frame/pdf_search/search.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client {

void register_pdf_search(registry::Registry& r) { r.window({"pdf search", frame::pdf_search_window}); }

}  // namespace tolvarine::client
