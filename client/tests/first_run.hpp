#pragma once
// Settings for rigs that run whole frames: their user has answered the
// first-run instrument picker already, so that it does not cover what the
// test looks at. The picker's own tests leave it unanswered.

#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::test {

inline core::LoadedSettings picker_answered(core::LoadedSettings settings = {}) {
  settings.config.instrument_onboarding_seen = true;
  return settings;
}

}  // namespace tolvarine::client::test
