#pragma once
// The first-run instrument picker, "What do you play?": shown once, before
// anything else, on a new installation. The instruments picked become the
// instrument profile (their toolbar and starter scores first); then the
// library screen opens.

#include <variant>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/settings/devices.hpp"

namespace tolvarine::client::library {

inline constexpr const char* kInstrumentWelcomeId = "instrument_welcome";
// The Help menu's row that brings the picker back.
inline constexpr const char* kShowWelcomeLabel = "What Do You Play\u2026";

// The picker's answer in a frame.
struct WelcomeStillOpen {};
struct WelcomeSkipped {};
using WelcomeAnswer = std::variant<WelcomeStillOpen, core::InstrumentProfile, WelcomeSkipped>;

// Whether the picker is up: it has not been answered (or it was brought
// back), and neither the sign-in window nor the user-name prompt is in its
// way.
bool instrument_welcome_open(const app::AppState& state);

// Draws the picker; the instruments picked so far are the settings'
// instrument profile (in memory) until it closes.
WelcomeAnswer show_instrument_welcome(app::AppState& state, toolkit::Context& context);

// The picker for this frame, when it is up, and what its answer leads to:
// the answer noted in the settings, the profile applied (empty when skipped
// the first time; the one the user had when skipped after it was brought
// back) and the library screen shown.
void instrument_welcome_step(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::library
