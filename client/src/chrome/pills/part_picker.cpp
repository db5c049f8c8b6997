/*
 * Lets the user choose which instruments of a score are shown, through a floating pill at the
 * board's top right or through menu entries. Both build their rows with the same functions and
 * send the pick through apply_part_pick to set_chosen_parts, the one place here that writes the
 * selection. The board record stores positions in the score map's instrument list, while rows and
 * picks carry instrument ids, so chosen_parts and set_chosen_parts translate between the two. An
 * empty selection means the full score.
 */
#include "tolvarine/client/chrome/pills/part_picker.hpp"

#include <imgui.h>

#include <algorithm>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/board_scroll.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/floating.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/ui/widgets/dropdown.hpp"
#include "tolvarine/core/markup/doc/parts.hpp"
#include "tolvarine/core/score_map/lookups.hpp"

namespace tolvarine::client::chrome {
namespace {

constexpr float kPillWidth = 150;

std::vector<std::uint16_t> ids_of(const std::vector<core::Instrument>& instruments) {
  std::vector<std::uint16_t> ids;
  for (const auto& i : instruments) ids.push_back(i.id);
  return ids;
}

// Without a score map the list is empty, which leaves the picker with just its full-score row.
std::vector<core::Instrument> offered_parts(const app::AppState& state) {
  return app::record_of<records::BoardRecord>(state).score_map
             ? core::part_view_entries(*app::record_of<records::BoardRecord>(state).score_map)
             : std::vector<core::Instrument>{};
}

}  // namespace

std::vector<PartPickerRow> part_picker_rows(std::span<const std::uint16_t> chosen,
                                            const std::vector<core::Instrument>& offered) {
  // The first field of the pick, not the id, marks this row, so a part whose id is 0 stays
  // distinct from it.
  std::vector<PartPickerRow> rows = {{"All (Full Score)", chosen.empty(), {true, 0}}};
  for (const auto& i : offered)
    rows.push_back({i.name, std::find(chosen.begin(), chosen.end(), i.id) != chosen.end(), {false, i.id}});
  return rows;
}

// A stored position past the end of the instrument list is skipped, for example 4 with three
// instruments. If none is left, the result is empty and reads as the full score.
std::vector<std::uint16_t> chosen_parts(const app::AppState& state) {
  std::vector<std::uint16_t> ids;
  const auto& b = app::record_of<records::BoardRecord>(state);
  if (!b.score_map) return ids;
  for (std::uint16_t index : b.part_view_selection)
    if (index < b.score_map->instruments.size()) ids.push_back(b.score_map->instruments[index].id);
  return ids;
}

// Rebuilds the selection in instrument order, so the order of ids and repeats among them don't
// matter, and ids that are not offered are dropped. With instruments 7, 7, 9, 12 and 7, 9, 12
// offered, the ids {9, 7} give positions 0 and 2.
void set_chosen_parts(app::AppState& state, std::span<const std::uint16_t> ids) {
  auto& b = app::record_of<records::BoardRecord>(state);
  std::vector<std::uint16_t> places;
  if (b.score_map) {
    const std::vector<std::uint16_t> offered = ids_of(core::part_view_entries(*b.score_map));
    std::size_t kept = 0;
    const auto& instruments = b.score_map->instruments;
    for (std::size_t i = 0; i < instruments.size(); ++i) {
      const std::uint16_t id = instruments[i].id;
      // The first instrument of an id stands for it.
      const bool first = std::none_of(instruments.begin(), instruments.begin() + static_cast<std::ptrdiff_t>(i),
                                      [&](const core::Instrument& e) { return e.id == id; });
      if (!first || std::find(offered.begin(), offered.end(), id) == offered.end()) continue;
      if (std::find(ids.begin(), ids.end(), id) == ids.end()) continue;
      places.push_back(static_cast<std::uint16_t>(i));
      ++kept;
    }
    // Choosing all the offered parts is stored as the empty selection, the same as the full score.
    // In the example above, {7, 9, 12} ends as an empty list.
    if (kept == offered.size()) places.clear();
  }
  // An unchanged selection must not drop the cache or start a scroll.
  if (places == b.part_view_selection) return;
  b.part_view_selection = std::move(places);
  b.part_view_cache.reset();
  if (!state.document.page_sizes.empty()) b.scroll_to_page = state.document.current_page;
}

void choose_part(app::AppState& state, std::uint16_t id) {
  if (!app::record_of<records::BoardRecord>(state).score_map) return;
  const std::vector<std::uint16_t> chosen = chosen_parts(state);
  const std::vector<std::uint16_t> offered = ids_of(
      core::part_view_entries(*app::record_of<records::BoardRecord>(state).score_map));
  set_chosen_parts(state, core::toggle_part_in_view(chosen, id, offered));
}

void apply_part_pick(app::AppState& state, const PartPick& pick) {
  if (pick.all) set_chosen_parts(state, {});
  else choose_part(state, pick.id);
}

std::vector<MenuEntry> part_picker_menu(const app::AppState& state) {
  std::vector<MenuEntry> out;
  for (auto& row : part_picker_rows(chosen_parts(state), offered_parts(state))) {
    MenuEntry e;
    e.label = std::move(row.label);
    e.selected = row.selected;
    // The pick is captured by value because the rows are gone once this function returns, while
    // the action runs later.
    e.action = [pick = row.pick](app::AppState& s, toolkit::Context&) { apply_part_pick(s, pick); };
    out.push_back(std::move(e));
  }
  return out;
}

void show_part_pill(app::AppState& state, toolkit::Context& context, toolkit::Rect board) {
  if (!app::record_of<records::BoardRecord>(state).score_map ||
      std::holds_alternative<app::NoDocument>(state.document.source))
    return;
  const std::vector<std::uint16_t> chosen = chosen_parts(state);
  const std::vector<PartPickerRow> rows = part_picker_rows(chosen, offered_parts(state));
  std::vector<ui::PickItem<PartPick>> items;
  for (const auto& row : rows) items.push_back({row.label, row.pick, row.selected});
  const std::string label = core::part_selection_label(*app::record_of<records::BoardRecord>(state).score_map, chosen);
  ImGui::SetNextWindowPos(ImVec2(board.right - 12, board.top + 12), ImGuiCond_Always, ImVec2(1, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(2, 2));
  std::optional<PartPick> picked;
  if (ImGui::Begin(kPartPillId, nullptr, kFloatingCardFlags)) {
    // The list stays open, so several parts can be toggled in a row.
    picked = ui::themed_multi_pick(context, "part_picker", std::string("Part"), label, items, kPillWidth);
    const ImVec2 p = ImGui::GetWindowPos(), s = ImGui::GetWindowSize();
    register_rect(context, kPartPillId, {p.x, p.y, p.x + s.x, p.y + s.y});
    ui::fade_window_drawing(chrome_fade(context));
  }
  ImGui::End();
  ImGui::PopStyleVar();
  // Applied after the window ends, so the list and the label drawn in this frame both come from
  // the selection read above.
  if (picked) apply_part_pick(state, *picked);
}

}  // namespace tolvarine::client::chrome
