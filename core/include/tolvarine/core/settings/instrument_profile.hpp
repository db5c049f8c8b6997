#pragma once
// The instruments the user plays (the settings' instrument profile): adding
// and dropping one, asking for one, an instrument by its name, and whether a
// list of instrument names matches the profile.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tolvarine/core/settings/devices.hpp"
#include "tolvarine/core/settings/values.hpp"

namespace tolvarine::core {

// Drops the instrument when the profile has it, else adds it.
void toggle_instrument_profile(InstrumentProfile& profile, InstrumentKind kind);
bool instrument_set_contains(const InstrumentProfile& profile, InstrumentKind kind);
// The instrument whose name ("Piano", "Guitar", "Strings", "Voice") is the
// text exactly, case and all; none for any other text.
std::optional<InstrumentKind> instrument_family_from_name(std::string_view name);
// Everything matches while the filter is off; with it on, a list matches
// when the name of one of the profile's instruments is among its names (an
// empty list or profile never does).
bool profile_matches_names(const InstrumentProfile& profile, std::span<const std::string> names, bool filter_on);

}  // namespace tolvarine::core
