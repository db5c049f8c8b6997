#pragma once
// Clips for the audio-note tests: tones, WAV files of other sample formats
// and M4A files encoded with FFmpeg's own AAC encoder, and the frequency of a
// decoded tone.

#include <cstdint>
#include <string>
#include <vector>

namespace tolvarine::platform::audio_notes::testing {

std::vector<float> tone(double hz, std::uint32_t rate, std::size_t count, float level = 0.5f);

// The frequency of a steady tone from its rising zero crossings.
double tone_frequency(const std::vector<float>& samples, std::uint32_t rate);

// A WAV file of `bits`-bit samples (8 unsigned, 16 signed, 32 float when
// `float_samples`), `channels` interleaved.
std::vector<std::uint8_t> wav_file(const std::vector<float>& samples, std::uint32_t rate, std::uint16_t bits,
                                   std::uint16_t channels = 1, bool float_samples = false);

// An M4A file with one AAC track of `channels` channels, each holding
// `samples`, written by libavformat to a temporary file and read back.
std::vector<std::uint8_t> m4a_file(const std::vector<float>& samples, std::uint32_t rate, int channels);

}  // namespace tolvarine::platform::audio_notes::testing
