#pragma once
// The part picker: which instruments of the score map the board shows, the
// full score or one or more parts. Its rows ("All (Full Score)" and every
// instrument that plays a band) serve both the part pill in the board's
// top-right corner and the View menu's "Part: " submenu; a pick of an
// instrument toggles it in the choice.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/core/score_map/map.hpp"
#include "tolvarine/core/settings/history_config.hpp"
#include "tolvarine/core/settings/values.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::chrome {

inline constexpr char kPartPillId[] = "part_pill";

// The full score, or one instrument (by id).
struct PartPick {
  bool all = false;
  std::uint16_t id = 0;
  friend bool operator==(const PartPick&, const PartPick&) = default;
};

struct PartPickerRow {
  std::string label;
  bool selected = false;
  PartPick pick;
};
// "All (Full Score)", selected while nothing is chosen, then one row per
// offered instrument, selected while its id is chosen.
std::vector<PartPickerRow> part_picker_rows(std::span<const std::uint16_t> chosen,
                                            const std::vector<core::Instrument>& offered);

// The instrument ids the board shows, in map order (the board keeps their
// places in the map's instrument list); empty: the full score.
std::vector<std::uint16_t> chosen_parts(const app::AppState& state);
// Keeps the offered ids of `ids`, in map order, a choice of every offered
// part being the full score; a changed choice resets the part view's layout
// and brings the current page back into view.
void set_chosen_parts(app::AppState& state, std::span<const std::uint16_t> ids);
// Toggles one instrument in the choice.
void choose_part(app::AppState& state, std::uint16_t id);
void apply_part_pick(app::AppState& state, const PartPick& pick);

// The picker as menu rows: a click applies its pick and closes the menu.
std::vector<MenuEntry> part_picker_menu(const app::AppState& state);

// The pill, while the open score has a part map: "Part" and the choice's
// label; its list is the picker's rows. Drawn at the chrome's fade.
void show_part_pill(app::AppState& state, toolkit::Context& context, toolkit::Rect board);

}  // namespace tolvarine::client::chrome
