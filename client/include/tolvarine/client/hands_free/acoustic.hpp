#pragma once
// The acoustic page turn in the program: each frame it decides whether the
// microphone listens, keeps the tracker's settings and the anchors of the
// last page shown in step with the open score, turns the page when the
// tracker asks, and switches itself off with the reason when the microphone
// fails; its status badge over the score.

#include <string_view>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/hands_free/acoustic_step.hpp"
#include "tolvarine/core/hands_free/acoustic_turn.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::hands_free {

inline constexpr std::string_view kAcousticOffStatus = "Acoustic page turn is off. ";

// The shared state and the program's microphone as the starter, when the
// state has none yet.
core::hands_free::AcousticTurnShared& acoustic_shared(app::AppState& state);

// Opens or closes the microphone.
void set_acoustic_listening(app::AppState& state, bool on, const toolkit::Context& context);

// Once a frame; `score_shown` is false on a frame that shows no score.
void acoustic_turn_frame_step(app::AppState& state, toolkit::Context& context, bool score_shown);

// The open score's reading was examined and cannot be followed.
bool acoustic_score_not_supported(const app::AppState& state);

// The badge's state for this frame.
core::hands_free::AcousticBadgeState acoustic_badge(app::AppState& state);
// The badge near the score while the feature is on and its status shown; a
// click pauses or resumes.
void acoustic_status_badge(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::hands_free
