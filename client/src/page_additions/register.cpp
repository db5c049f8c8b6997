#include "tolvarine/client/page_additions/add_pages_window.hpp"
#include "tolvarine/client/page_additions/page_additions.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client {

void register_page_additions(registry::Registry& r) {
  r.command({"add pages", [](app::AppState& s, toolkit::Context& c) { app::pick_add_pages_source(s, c); }});
  r.command({"insert blank page", [](app::AppState& s, toolkit::Context&) { app::open_blank_page_modal(s); }});
  r.window({"add pages", frame::add_pages_window, frame::add_pages_open});
  r.window({"blank pages", app::run_blank_page_modal, frame::blank_pages_open});
  // Without a score the same dialog runs on the home screen (a new score).
  r.stage("home blank pages",
          [](app::AppState& s, toolkit::Context& c, registry::FrameOutputs&) { app::run_blank_page_modal(s, c); });
}

}  // namespace tolvarine::client
