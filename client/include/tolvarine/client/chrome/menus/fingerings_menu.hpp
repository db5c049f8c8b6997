#pragma once
// The View menu's "Printed Fingerings" submenu: which categories of the
// fingerings printed in the score (left hand, right hand, string numbers)
// are covered on the page, kept as three bits of `guitar_fingering_filter`.

#include <cstdint>
#include <string>
#include <vector>

#include "tolvarine/client/chrome/menus/menus.hpp"

namespace tolvarine::client::chrome {

// Whether the open score's reading found printed fingerings on any page;
// false without a reading.
bool has_vector_fingerings(const app::AppState& state);

// "Printed Fingerings: Covered" while the setting holds 1 to 7, else
// "Printed Fingerings".
std::string printed_fingerings_label(std::uint8_t filter);

// The submenu's rows: a faded notice when nothing was found, the three
// toggles, "Hide All" and "Show All". Every change is saved at once and
// leaves the menu open.
std::vector<MenuEntry> printed_fingerings_menu_entries(const app::AppState& state);

}  // namespace tolvarine::client::chrome
