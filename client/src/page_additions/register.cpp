/*
 * Hooks the page additions into the registry: commands that start adding pages, and the windows
 * and home stage that run their dialogs.
 */
#include "tolvarine/client/page_additions/add_pages_window.hpp"
#include "tolvarine/client/page_additions/page_additions.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client::page_additions {

void register_page_additions(registry::Registry& r) {
  r.command({"add pages", [](app::AppState& s, toolkit::Context& c) { page_additions::pick_add_pages_source(s, c); }});
  // Only fills the dialog state; run_blank_page_modal, registered below, does the drawing and
  // returns at once while no dialog is open.
  r.command(
      {"insert blank page", [](app::AppState& s, toolkit::Context&) { page_additions::open_blank_page_modal(s); }});
  r.window({"add pages", page_additions::add_pages_window, page_additions::add_pages_open});
  r.window({"blank pages", page_additions::run_blank_page_modal, page_additions::blank_pages_open});
  // Without a score the same dialog runs on the home screen (a new score).
  r.stage("home blank pages", [](app::AppState& s, toolkit::Context& c, registry::FrameOutputs&) {
    page_additions::run_blank_page_modal(s, c);
  });
}

}  // namespace tolvarine::client::page_additions
