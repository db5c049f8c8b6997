/*
 * Registers the score and PDF export windows, each with a predicate on its own dialog.
 */
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/frame/pdf_export.hpp"
#include "tolvarine/client/frame/score_export.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client {

void register_exports(registry::Registry& r) {
  // The dialog's existence alone decides here, as the filled optional does for the PDF row.
  r.window({"score export", frame::score_export_window,
            [](const app::AppState& s) { return s.musicxml_dialog != nullptr; }});
  r.window(
      {"pdf export", frame::pdf_export_window, [](const app::AppState& s) { return s.pdf_export.dialog.has_value(); }});
}

}  // namespace tolvarine::client
