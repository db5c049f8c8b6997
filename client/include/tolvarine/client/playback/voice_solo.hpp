#pragma once
// The soloed voice: the voice highlighter's "Show" filter, which the score's
// playing and the passage audition both play alone.

#include <optional>
#include <string>

#include "tolvarine/core/audition/voice_layer.hpp"

namespace tolvarine::client::app {
struct AppState;
}  // namespace tolvarine::client::app

namespace tolvarine::client::playback {

// The soloed voice's strokes; none while every voice shows.
std::optional<core::audition::VoiceLayer> audition_voice_layer(const app::AppState& state);

// The soloed voice's strokes as text ("None" while every voice shows).
std::string solo_voice_key(const app::AppState& state);

}  // namespace tolvarine::client::playback
