#pragma once
// The voice-solo diagnostic on the console, for looking into what a soloed
// voice made a passage sound.

#include <cstddef>
#include <optional>
#include <string_view>

#include "tolvarine/core/audition/voice_layer.hpp"

namespace tolvarine::client::playback {

// With ZELK_VOICE_SOLO_DEBUG set to anything but "0" (read once), one line on
// the console about the soloed voice and the `notes` a passage sounds.
void voice_solo_diagnostic(std::string_view label, const std::optional<core::audition::VoiceLayer>& layer,
                           std::size_t notes);

}  // namespace tolvarine::client::playback
