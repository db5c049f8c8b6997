#pragma once
// The console line that tells what a soloed voice made a passage sound.

#include <cstddef>
#include <string>
#include <string_view>

#include "tolvarine/core/audition/voice_layer.hpp"

namespace tolvarine::core::audition {

// The line the voice-solo diagnostic prints for a passage of `notes` notes:
// "[voice-solo] <label>: Show All, <n> notes" while no voice is soloed,
// else the voice, its marks, their points, each mark's page and page size,
// and the notes that sound.
std::string voice_solo_diagnostic_line(std::string_view label, const VoiceLayer* layer, std::size_t notes);

}  // namespace tolvarine::core::audition
