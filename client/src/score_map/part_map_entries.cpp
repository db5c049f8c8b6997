/*
 * Builds the part map rows of a menu and carries out the split or edit command behind them.
 * part_map_entries derives label, state and hover text from the stored map, the right to write and
 * the probe's outcome. split_or_edit_part_map tests the same conditions again when it runs and
 * answers with status text. A click during a running probe is remembered, and
 * split_after_check_step repeats the command once the probe has ended.
 */
#include "tolvarine/client/score_map/part_map_entries.hpp"

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/pills/part_picker.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/score_map/score_map.hpp"
#include "tolvarine/core/score_map/lookups.hpp"

namespace tolvarine::client::score_map {
namespace {

bool has_open_pdf(const app::AppState& state) {
  return !std::holds_alternative<app::NoDocument>(state.document.source) && state.document.pdf_bytes.has_value();
}

}  // namespace

std::vector<chrome::MenuEntry> part_map_entries(const app::AppState& state) {
  std::vector<chrome::MenuEntry> out;
  const auto& map = app::record_of<records::BoardRecord>(state).score_map;
  if (map) {
    chrome::MenuEntry part;
    part.kind = chrome::MenuEntry::Kind::Submenu;
    part.label = "Part: " + core::part_selection_label(*map, chrome::chosen_parts(state));
    part.submenu = [](app::AppState& s, toolkit::Context&) { return chrome::part_picker_menu(s); };
    out.push_back(std::move(part));
    // Only the local view changes: a room's guest may switch it too.
    chrome::MenuEntry lines;
    lines.label = "Show Part Lines";
    // The record holds the opposite of the tick, so lines show while the flag is false.
    lines.tick = !app::record_of<score_map::ScoreMapRecord>(state).hide_part_lines;
    lines.hover = "Dashed lines on the full score where each player's part ends";
    lines.action = [](app::AppState& s, toolkit::Context&) {
      app::record_of<score_map::ScoreMapRecord>(s).hide_part_lines =
          !app::record_of<score_map::ScoreMapRecord>(s).hide_part_lines;
    };
    out.push_back(std::move(lines));
  }
  chrome::MenuEntry split;
  split.label = std::string(map ? "Edit Part Map…" : "Split by Instrument…") + "  (Experimental)";
  split.action = [](app::AppState& s, toolkit::Context&) { split_or_edit_part_map(s); };
  if (!has_open_pdf(state)) {
    split.enabled = false;
  } else if (!score_map::may_write(state)) {
    split.enabled = false;
    split.hover = split.disabled_hover = kHostOnlyPartMapText;
  } else if (const std::uint16_t outcome = app::record_of<score_map::ScoreMapRecord>(state).probe.outcome;
             map || outcome == 0) {
    // A stored map opens whatever the check says.
  } else if (outcome == score_map::kScoreProbeRunning) {
    // The row stays enabled while the probe runs, since a click is kept for later. The dereference
    // holds because score_probe_text returns nothing only for outcome 0, which the branch above
    // has taken.
    split.hover = split.disabled_hover = *score_map::score_probe_text(outcome);
  } else {
    split.enabled = false;
    split.hover = split.disabled_hover = *score_map::score_probe_text(outcome);
  }
  out.push_back(std::move(split));
  return out;
}

void split_or_edit_part_map(app::AppState& state) {
  if (!has_open_pdf(state)) return;
  if (!score_map::may_write(state)) {
    app::set_status_text(state, kHostOnlyPartMapText);
    return;
  }
  // The check decides only whether a score without a map can be split.
  if (score_map::open_stored(state)) return;
  const std::uint16_t outcome = app::record_of<score_map::ScoreMapRecord>(state).probe.outcome;
  if (outcome == score_map::kScoreProbeRunning) {
    // Only the wish is stored; nothing waits here, and the frame step picks it up.
    app::record_of<score_map::ScoreMapRecord>(state).split_after_check = true;
    return;
  }
  if (outcome != 0) {
    app::set_status_text(state, *score_map::score_probe_text(outcome));
    return;
  }
  (void)score_map::start_analysis(state);
}

void split_after_check_step(app::AppState& state) {
  auto& r = app::record_of<score_map::ScoreMapRecord>(state);
  if (!r.split_after_check || r.probe.outcome == score_map::kScoreProbeRunning) return;
  // Cleared before the call, so one click leads to one attempt. The outcome is no longer the
  // running one, so the call cannot set the flag again.
  r.split_after_check = false;
  split_or_edit_part_map(state);
}

}  // namespace tolvarine::client::score_map
