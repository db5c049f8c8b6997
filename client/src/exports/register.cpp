#include "tolvarine/client/exports/pdf_export.hpp"
#include "tolvarine/client/exports/score_export_window.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client {

void register_exports(registry::Registry& r) {
  r.command({"export pdf", [](app::AppState& s, toolkit::Context&) { frame::start_pdf_export(s); }});
  r.command({"export score", [](app::AppState& s, toolkit::Context&) { frame::open_score_export(s); }});
  r.window({"score export", frame::score_export_window, frame::score_export_open});
  r.window({"pdf export", frame::pdf_export_window, frame::pdf_export_open});
}

}  // namespace tolvarine::client
