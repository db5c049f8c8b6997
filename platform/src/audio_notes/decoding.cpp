#include "tolvarine/platform/audio_notes/decoding.hpp"

#include <cstring>

#include "audio_notes/m4a.hpp"

namespace tolvarine::platform::audio_notes {
namespace {

std::uint16_t u16_at(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t u32_at(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
bool tag_at(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
  return b.size() >= at + 4 && std::memcmp(b.data() + at, tag, 4) == 0;
}

struct WavFormat {
  std::uint16_t tag = 0;  // 1 integer PCM, 3 float; an extensible file's sub-format
  std::uint16_t channels = 0;
  std::uint32_t sample_rate = 0;
  std::uint16_t block_align = 0;  // bytes of one frame, every channel's sample
  std::uint16_t bits = 0;
};

// The rates a sound file may have; the header of any other is broken.
constexpr std::uint32_t kLowestRate = 1000;
constexpr std::uint32_t kHighestRate = 768000;

struct WavFile {
  WavFormat format;
  std::span<const std::uint8_t> data;
};

// The format and the sample data of a RIFF/WAVE file, or why it is not one.
// A data chunk cut short keeps the bytes that are there.
Result<WavFile, std::string> read_wav(std::span<const std::uint8_t> b) {
  if (!tag_at(b, 0, "RIFF")) return fail("no RIFF tag found");
  if (!tag_at(b, 8, "WAVE")) return fail("no WAVE tag found");
  std::optional<WavFormat> format;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::uint32_t size = u32_at(b, at + 4);
    const std::size_t body = at + 8;
    const std::size_t available = b.size() - body;
    if (tag_at(b, at, "fmt ")) {
      if (size < 16 || available < 16) return fail("the format chunk is too short");
      WavFormat f;
      f.tag = u16_at(b, body);
      f.channels = u16_at(b, body + 2);
      f.sample_rate = u32_at(b, body + 4);
      f.block_align = u16_at(b, body + 12);
      f.bits = u16_at(b, body + 14);
      if (f.tag == 0xFFFE) {
        if (size < 40 || available < 40) return fail("the extensible format chunk is too short");
        f.tag = u16_at(b, body + 24);
      }
      if (f.tag != 1 && f.tag != 3) return fail("unsupported sample format " + std::to_string(f.tag));
      if (f.channels == 0) return fail("the file has no channels");
      if (f.bits == 0) return fail("the file has no bits per sample");
      if (f.sample_rate < kLowestRate || f.sample_rate > kHighestRate)
        return fail("the header gives a sample rate of " + std::to_string(f.sample_rate) + " Hz");
      format = f;
    } else if (tag_at(b, at, "data")) {
      if (!format) return fail("the data chunk comes before the format chunk");
      return WavFile{*format, b.subspan(body, std::min<std::size_t>(size, available))};
    }
    if (size > available) break;
    at = body + size + (size & 1);
  }
  return fail(format ? "no data chunk found" : "no format chunk found");
}

// The bytes of one sample in a frame, or none for a layout not read here:
// integer samples of 1 to 4 bytes (8-bit ones unsigned), float ones of 4 or 8.
std::optional<std::size_t> sample_bytes(const WavFormat& f) {
  const std::size_t bytes = (f.bits + 7u) / 8u;
  if (f.tag == 1 && bytes >= 1 && bytes <= 4) return bytes;
  if (f.tag == 3 && (f.bits == 32 || f.bits == 64)) return bytes;
  return std::nullopt;
}

std::string format_name(const WavFormat& f) {
  return std::to_string(f.bits) + "-bit " + (f.tag == 3 ? "float" : "integer") + " samples";
}

// One sample as a float in -1..1; integers are left-justified in their bytes.
float sample_value(std::span<const std::uint8_t> d, std::size_t at, std::size_t bytes, bool is_float) {
  if (is_float) {
    if (bytes == 8) {
      std::uint64_t raw = 0;
      for (std::size_t i = 0; i < 8; ++i) raw |= std::uint64_t{d[at + i]} << (8 * i);
      double v;
      std::memcpy(&v, &raw, sizeof v);
      return static_cast<float>(v);
    }
    const std::uint32_t raw = u32_at(d, at);
    float v;
    std::memcpy(&v, &raw, sizeof v);
    return v;
  }
  if (bytes == 1) return (static_cast<float>(d[at]) - 128.0f) / 128.0f;
  if (bytes == 2) return static_cast<float>(static_cast<std::int16_t>(u16_at(d, at))) / 32767.0f;
  std::uint32_t raw = 0;
  for (std::size_t i = 0; i < bytes; ++i) raw |= std::uint32_t{d[at + i]} << (8 * (4 - bytes + i));
  return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(raw)) / 2147483648.0);
}

}  // namespace

Result<DecodedAudio, std::string> decode_audio_note(std::span<const std::uint8_t> bytes) {
  const bool wav = bytes.size() >= 12 && tag_at(bytes, 0, "RIFF") && tag_at(bytes, 8, "WAVE");
  if (!wav && bytes.size() >= 8 && tag_at(bytes, 4, "ftyp")) return decode_m4a(bytes);
  auto file = read_wav(bytes);
  if (!file) return fail("Failed to decode audio: " + file.error());
  const WavFormat& f = file->format;
  const auto size = sample_bytes(f);
  if (!size) return fail("Failed to decode audio: " + format_name(f) + " are not read here");
  // A frame holds one sample of every channel, mixed down to one; a frame
  // cut short at the end is left out.
  const std::size_t frame = *size * f.channels;
  const auto data = file->data;
  DecodedAudio out;
  out.sample_rate = f.sample_rate;
  out.samples.reserve(data.size() / frame);
  for (std::size_t at = 0; data.size() - at >= frame; at += frame) {
    float sum = 0;
    for (std::size_t c = 0; c < f.channels; ++c) sum += sample_value(data, at + c * *size, *size, f.tag == 3);
    out.samples.push_back(sum / static_cast<float>(f.channels));
  }
  if (out.samples.empty()) return fail(kEmptyRecording);
  return out;
}

std::optional<float> audio_note_duration_secs(std::span<const std::uint8_t> bytes) {
  auto decoded = decode_audio_note(bytes);
  if (!decoded || decoded->sample_rate == 0) return std::nullopt;
  return static_cast<float>(decoded->samples.size()) / static_cast<float>(decoded->sample_rate);
}

}  // namespace tolvarine::platform::audio_notes
