#pragma once
// Which instrument toolbar the instrument profile selects, the tool groups
// of the shown instrument toolbar, and whether the tip bar is done with the
// shown toolbar.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/core/settings/devices.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::chrome {

// The profile's family: its first instrument that is not a voice.
std::optional<core::InstrumentKind> profile_family(const core::InstrumentProfile& profile);

// Shows the toolbar of the profile's family (hiding the others and the
// favourites bar), drops an active tool the new toolbar lacks, stores the
// profile and saves the settings.
void apply_instrument_profile(app::AppState& state, core::InstrumentProfile profile);

struct ToolGroup {
  std::string_view name;
  std::vector<records::ToolId> tools;
  records::ToolId remembered = 0;  // the group's last-used tool
  friend bool operator==(const ToolGroup&, const ToolGroup&) = default;
};
// The groups of the shown guitar, violin or piano toolbar (in that order of
// preference); none in full-screen mode.
std::vector<ToolGroup> instrument_toolbar_groups(const app::AppState& state);

// The name of the shown toolbar as the tip ledger knows it: "favorites",
// "guitar", "music", "violin", "piano" or "main".
std::string_view shown_toolbar_name(const app::AppState& state);
// The tip catalogue's context of the shown toolbar: 0 main, 1 music, 2
// violin, 3 guitar, 4 piano, 5 favourites.
std::uint8_t shown_toolbar_context(const app::AppState& state);
// True when the tips of the shown toolbar are finished: tips are on and the
// ledger's entry for the toolbar has seen every one of its tips and does not
// ask for them again. The favourites bar's tips come from the tools on it.
bool query_toolbar_tips(const app::AppState& state, std::span<const std::uint8_t> favourite_tools = {});

}  // namespace tolvarine::client::chrome
