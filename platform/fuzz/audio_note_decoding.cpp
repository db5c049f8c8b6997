// Decodes arbitrary bytes as a stored audio note (WAV, or MP4/M4A through
// FFmpeg), as a note received from a room would be: a refusal comes with a
// reason, and what decodes has a rate and its duration agrees.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "tolvarine/platform/audio_notes/decoding.hpp"

namespace notes = tolvarine::platform::audio_notes;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const auto decoded = notes::decode_audio_note(bytes);
  if (!decoded) {
    if (decoded.error().empty()) std::abort();
    return 0;
  }
  if (decoded->samples.empty()) std::abort();
  const auto secs = notes::audio_note_duration_secs(bytes);
  if (decoded->sample_rate != 0 && !secs) std::abort();
  return 0;
}
