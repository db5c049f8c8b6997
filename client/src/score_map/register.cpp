#include "tolvarine/client/registry/page_marks.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/score_map/editor_window.hpp"
#include "tolvarine/client/score_map/part_lines.hpp"
#include "tolvarine/client/score_map/part_map_entries.hpp"
#include "tolvarine/client/score_map/score_map.hpp"

namespace tolvarine::client {

void register_score_map(registry::Registry& r) {
  r.document_step(registry::DocumentMoment::Exit, [](app::AppState&) { app::wait_for_score_map_threads(); });

  r.stage("score map", [](app::AppState& s, toolkit::Context& c, registry::FrameOutputs&) {
    app::sync_score_map(s);
    app::step_score_probe(s, c);
    app::poll_score_map_analysis(s, c);
    chrome::split_after_check_step(s);
  });
  r.window({"part map", frame::part_map_window, frame::part_map_open});
  // The full score's part lines over each page, after the flashes.
  registry::add_page_marks({"part lines", 3, paint::paint_part_lines});
  r.menu_slot_rows(chrome::kViewPartMapSlot,
                   [](app::AppState& s, toolkit::Context&, std::vector<chrome::MenuEntry>& out) {
                     for (auto& e : chrome::part_map_entries(s)) out.push_back(std::move(e));
                   });
}

}  // namespace tolvarine::client
