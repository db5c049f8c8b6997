/*
 * Hooks the score map into the client: its steps in each frame, its window, its page marks, its
 * menu rows and the wait for its threads on exit.
 */
#include "tolvarine/client/registry/page_marks.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/score_map/editor_window.hpp"
#include "tolvarine/client/score_map/part_lines.hpp"
#include "tolvarine/client/score_map/part_map_entries.hpp"
#include "tolvarine/client/score_map/score_map.hpp"

namespace tolvarine::client::score_map {

void register_score_map(registry::Registry& r) {
  r.document_step(registry::DocumentMoment::Exit, [](app::AppState&) { score_map::wait_for_threads(); });

  // The order counts: the stored map is synced first for the steps after it, a changed PDF cancels
  // its analysis before any result is polled, and a probe that ends in this frame can start the
  // waiting split at once.
  r.stage("score map", [](app::AppState& s, toolkit::Context& c, registry::FrameOutputs&) {
    score_map::sync_score_map(s);
    score_map::step_score_probe(s, c);
    score_map::poll_analysis(s, c);
    score_map::split_after_check_step(s);
  });
  r.window({"part map", score_map::part_map_window, score_map::part_map_open});
  // The full score's part lines over each page, after the flashes.
  registry::add_page_marks({"part lines", 3, score_map::paint_part_lines});
  r.menu_slot_rows(chrome::kViewPartMapSlot,
                   [](app::AppState& s, toolkit::Context&, std::vector<chrome::MenuEntry>& out) {
                     for (auto& e : score_map::part_map_entries(s)) out.push_back(std::move(e));
                   });
}

}  // namespace tolvarine::client::score_map
