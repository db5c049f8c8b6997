#pragma once
// Decoding the stored bytes of an audio note or take to mono float samples:
// WAV files (what this program records: 16-bit PCM; others of 8 to 32-bit
// integer or 32 and 64-bit float samples) read here, MP4/M4A files with AAC
// audio (recorded elsewhere) decoded through FFmpeg from memory; the channels
// of either are mixed down to one.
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

// Fails with "Failed to decode audio: " and the WAV reader's reason (a
// header whose sample rate is outside 1000 to 768000 Hz: "the header gives a
// sample rate of 0 Hz"; a sample layout not read here: "12-bit float samples
// are not read here"), the empty-recording text for a WAV without a whole
// frame of samples, or the M4A texts ("M4A probe failed: ", "AAC decode
// error: ", ...). The channels of a frame are averaged.
Result<DecodedAudio, std::string> decode_audio_note(std::span<const std::uint8_t> bytes);

// Seconds of audio in the bytes; none when they do not decode.
std::optional<float> audio_note_duration_secs(std::span<const std::uint8_t> bytes);

}  // namespace tolvarine::platform::audio_notes
