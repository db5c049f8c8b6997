/*
 * Registers the two export commands and their two windows; each window is entered as a drawing
 * function paired with the test that tells whether it is open, so the two belong together.
 */
#include "tolvarine/client/exports/pdf_export.hpp"
#include "tolvarine/client/exports/score_export_window.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client::exports {

void register_exports(registry::Registry& r) {
  r.command({"export pdf", [](app::AppState& s, toolkit::Context&) { exports::start_pdf_export(s); }});
  r.command({"export score", [](app::AppState& s, toolkit::Context&) { exports::open_score_export(s); }});
  r.window({"score export", exports::score_export_window, exports::score_export_open});
  r.window({"pdf export", exports::pdf_export_window, exports::pdf_export_open});
}

}  // namespace tolvarine::client::exports
