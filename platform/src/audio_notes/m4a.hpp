#pragma once
// MP4/M4A files with AAC audio decoded from memory through FFmpeg.

#include <cstdint>
#include <span>
#include <string>

#include "tolvarine/base/result.hpp"
#include "tolvarine/platform/audio_notes/decoding.hpp"

namespace tolvarine::platform::audio_notes {

// The default audio track's samples, its channels averaged to mono, at the
// track's rate. A packet with bad data is skipped with a warning on standard
// error; the rest of the clip decodes.
Result<DecodedAudio, std::string> decode_m4a(std::span<const std::uint8_t> bytes);

}  // namespace tolvarine::platform::audio_notes
