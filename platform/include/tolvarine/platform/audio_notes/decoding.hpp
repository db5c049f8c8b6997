#pragma once
// Decoding the stored bytes of an audio note or take to mono float samples:
// 16-bit PCM WAV files (what this program records) read here, MP4/M4A files
// with AAC audio (recorded elsewhere) decoded through FFmpeg from memory.
// The container is told from the first bytes; anything that is neither goes
// to the WAV reader, which refuses it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tolvarine/base/result.hpp"

namespace tolvarine::platform::audio_notes {

struct DecodedAudio {
  std::vector<float> samples;  // mono
  std::uint32_t sample_rate = 0;
};

inline constexpr char kEmptyRecording[] =
    "Audio recording is empty \u2014 no sound was captured. Check your microphone settings.";

// Fails with "Failed to decode audio: " and the WAV reader's reason, the
// empty-recording text for a WAV without 16-bit samples, or the M4A texts
// ("M4A probe failed: ", "AAC decode error: ", ...). Channels of an M4A
// track are averaged to mono; the channel count of a WAV file is not used.
Result<DecodedAudio, std::string> decode_audio_note(std::span<const std::uint8_t> bytes);

// Seconds of audio in the bytes; none when they do not decode.
std::optional<float> audio_note_duration_secs(std::span<const std::uint8_t> bytes);

}  // namespace tolvarine::platform::audio_notes
