/*
 * Toggles instrument kinds in a profile and filters by matching a list of instrument names against
 * it.
 */
#include "tolvarine/core/settings/instrument_profile.hpp"

namespace tolvarine::core {

void toggle_instrument_profile(InstrumentProfile& profile, InstrumentKind kind) {
  // erase() reports whether the kind was there, so one lookup decides between removing and adding.
  if (!profile.erase(kind)) profile.insert(kind);
}

bool instrument_set_contains(const InstrumentProfile& profile, InstrumentKind kind) { return profile.contains(kind); }

std::optional<InstrumentKind> instrument_family_from_name(std::string_view name) {
  return enum_from_name<InstrumentKind>(name);
}

bool profile_matches_names(const InstrumentProfile& profile, std::span<const std::string> names, bool filter_on) {
  // With the filter on, an empty profile or an empty name list matches nothing.
  if (!filter_on) return true;
  for (InstrumentKind kind : profile)
    for (const std::string& name : names)
      if (name == enum_name(kind)) return true;
  return false;
}

}  // namespace tolvarine::core
