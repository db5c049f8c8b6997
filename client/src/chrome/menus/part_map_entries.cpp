/*
 * Builds the menu rows for the score's part map and carries out the split or edit row's action. A
 * part picker submenu comes first when a map exists; the split or edit row is present either way
 * and is greyed out when it cannot run.
 */
#include "tolvarine/client/chrome/menus/part_map_entries.hpp"

#include "tolvarine/client/app/score_map/score_map.hpp"
#include "tolvarine/client/chrome/pills/part_picker.hpp"
#include "tolvarine/core/score_map/lookups.hpp"

namespace tolvarine::client::chrome {
namespace {

bool has_open_pdf(const app::AppState& state) {
  return !std::holds_alternative<app::NoDocument>(state.document.source) && state.document.pdf_bytes.has_value();
}

}  // namespace

std::vector<MenuEntry> part_map_entries(const app::AppState& state) {
  std::vector<MenuEntry> out;
  const auto& map = state.board.score_map;
  if (map) {
    MenuEntry part;
    part.kind = MenuEntry::Kind::Submenu;
    part.label = "Part: " + core::part_selection_label(*map, chosen_parts(state));
    part.submenu = [](app::AppState& s, toolkit::Context&) { return part_picker_menu(s); };
    out.push_back(std::move(part));
  }
  MenuEntry split;
  split.label = std::string(map ? "Edit Part Map…" : "Split by Instrument…") + "  (Experimental)";
  split.action = [](app::AppState& s, toolkit::Context&) { split_or_edit_part_map(s); };
  // Without an open PDF the row is disabled with no explanation; the host-only text is given when
  // a PDF is open but writing is not allowed.
  if (!has_open_pdf(state)) {
    split.enabled = false;
  } else if (!app::may_write_score_map(state)) {
    split.enabled = false;
    split.hover = split.disabled_hover = kHostOnlyPartMapText;
  }
  out.push_back(std::move(split));
  return out;
}

// Tests the state again at the moment of the call, which may have changed since the row was built.
void split_or_edit_part_map(app::AppState& state) {
  if (!has_open_pdf(state)) return;
  if (!app::may_write_score_map(state)) {
    app::set_status_text(state, kHostOnlyPartMapText);
    return;
  }
  // A stored map that opens ends the call, so analysis starts only when this returns false.
  if (app::open_stored_score_map(state)) return;
  (void)app::start_score_map_analysis(state);
}

}  // namespace tolvarine::client::chrome
