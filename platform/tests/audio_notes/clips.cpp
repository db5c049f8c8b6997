/*
 * Makes audio clips in memory for tests and measures the pitch of decoded ones. A tone of known
 * frequency goes through wav_file or m4a_file, and tone_frequency can then tell whether the pitch
 * survived. WAV bytes are written by hand, while M4A goes through FFmpeg and a temporary file that
 * is read back and removed. FFmpeg failures passed to check become exceptions.
 */
#include "audio_notes/clips.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <stdexcept>

namespace tolvarine::platform::audio_notes::testing {
namespace {

// Writes the low bytes first, as WAV requires: 0x1234 in 2 bytes becomes 0x34, 0x12. Higher bytes
// that do not fit are dropped.
void put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// The tag must have at least four characters; its terminating zero is not written.
void put_tag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

void check(int r, const char* what) {
  if (r < 0) throw std::runtime_error(std::string(what) + " failed: " + std::to_string(r));
}

// One frame may yield no packet or several, so the loop reads until the encoder has nothing more
// to give. A null frame starts draining. Timestamps are rescaled because writing the header may
// change the stream's time base.
void write_packets(AVCodecContext* codec, AVFormatContext* format, AVStream* stream, AVFrame* frame) {
  check(avcodec_send_frame(codec, frame), "send_frame");
  AVPacket* packet = av_packet_alloc();
  while (avcodec_receive_packet(codec, packet) == 0) {
    av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
    packet->stream_index = stream->index;
    check(av_interleaved_write_frame(format, packet), "write_frame");
  }
  av_packet_free(&packet);
}

}  // namespace

std::vector<float> tone(double hz, std::uint32_t rate, std::size_t count, float level) {
  std::vector<float> out(count);
  for (std::size_t i = 0; i < count; ++i)
    out[i] = level * static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate));
  return out;
}

// Counts upward zero crossings; n of them enclose n - 1 periods. Crossings at samples 100, 200 and
// 300 at 48000 Hz give 2 * 48000 / 200 = 480 Hz. With fewer than two there is no period to
// measure, and the result is 0.
double tone_frequency(const std::vector<float>& samples, std::uint32_t rate) {
  std::size_t first = 0, last = 0, crossings = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if (samples[i - 1] < 0 && samples[i] >= 0) {
      if (crossings == 0) first = i;
      last = i;
      ++crossings;
    }
  }
  if (crossings < 2) return 0;
  return static_cast<double>(crossings - 1) * rate / static_cast<double>(last - first);
}

// The bits must be 32 for float samples and 8 or 16 otherwise, because the header sizes follow
// from bits while the loop writes 4, 1 or 2 bytes. The channels all carry the same signal.
std::vector<std::uint8_t> wav_file(const std::vector<float>& samples, std::uint32_t rate, std::uint16_t bits,
                                   std::uint16_t channels, bool float_samples) {
  const std::uint32_t frame = channels * (bits / 8);
  const auto data = static_cast<std::uint32_t>(samples.size() * frame);
  std::vector<std::uint8_t> out;
  put_tag(out, "RIFF");
  // The size leaves out the first 8 bytes of the file: 36 remaining header bytes plus the data.
  put(out, 36 + data, 4);
  put_tag(out, "WAVE");
  put_tag(out, "fmt ");
  put(out, 16, 4);
  put(out, float_samples ? 3 : 1, 2);
  put(out, channels, 2);
  put(out, rate, 4);
  put(out, rate * frame, 4);
  put(out, frame, 2);
  put(out, bits, 2);
  put_tag(out, "data");
  put(out, data, 4);
  for (float s : samples) {
    for (std::uint16_t c = 0; c < channels; ++c) {
      if (float_samples) {
        std::uint32_t u;
        std::memcpy(&u, &s, 4);
        put(out, u, 4);
      } else if (bits == 8) {
        // 8-bit WAV is unsigned around 128, so -1 becomes 1 and 1 becomes 255.
        put(out, static_cast<std::uint8_t>(128 + s * 127), 1);
      } else {
        // The step through a signed type matters, since converting a negative float directly to
        // unsigned is undefined.
        put(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(s * 32767)), 2);
      }
    }
  }
  return out;
}

std::vector<std::uint8_t> m4a_file(const std::vector<float>& samples, std::uint32_t rate, int channels) {
  // The process id keeps test programs running side by side from sharing a file.
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("tolvarine-clip-" + std::to_string(::getpid()) + ".m4a");
  AVFormatContext* format = nullptr;
  check(avformat_alloc_output_context2(&format, nullptr, "ipod", path.c_str()), "output context");
  const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_AAC);
  if (encoder == nullptr) throw std::runtime_error("no AAC encoder");
  AVStream* stream = avformat_new_stream(format, nullptr);
  AVCodecContext* codec = avcodec_alloc_context3(encoder);
  codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
  codec->sample_rate = static_cast<int>(rate);
  codec->bit_rate = 128000;
  av_channel_layout_default(&codec->ch_layout, channels);
  codec->time_base = AVRational{1, static_cast<int>(rate)};
  // This has to be set before the encoder opens, so that its setup data is ready for the
  // parameters copied to the stream.
  if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  check(avcodec_open2(codec, encoder, nullptr), "open encoder");
  check(avcodec_parameters_from_context(stream->codecpar, codec), "parameters");
  stream->time_base = codec->time_base;
  check(avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE), "open file");
  check(avformat_write_header(format, nullptr), "header");

  AVFrame* frame = av_frame_alloc();
  std::int64_t pts = 0;
  // The encoder sets frame_size on opening. At 1024, 2500 samples go out as 1024, 1024 and 452.
  for (std::size_t at = 0; at < samples.size(); at += static_cast<std::size_t>(codec->frame_size)) {
    const int n = static_cast<int>(std::min<std::size_t>(codec->frame_size, samples.size() - at));
    frame->nb_samples = n;
    frame->format = codec->sample_fmt;
    frame->sample_rate = codec->sample_rate;
    check(av_channel_layout_copy(&frame->ch_layout, &codec->ch_layout), "layout");
    check(av_frame_get_buffer(frame, 0), "frame buffer");
    // The format is planar, so each channel has its own buffer and gets the same samples.
    for (int c = 0; c < channels; ++c)
      std::memcpy(frame->extended_data[c], samples.data() + at, static_cast<std::size_t>(n) * sizeof(float));
    // The time base is one sample, so timestamps simply count samples.
    frame->pts = pts;
    pts += n;
    write_packets(codec, format, stream, frame);
    av_frame_unref(frame);
  }
  // Draining must come before the trailer, or the packets still held by the encoder would be lost.
  write_packets(codec, format, stream, nullptr);
  check(av_write_trailer(format), "trailer");
  av_frame_free(&frame);
  avcodec_free_context(&codec);
  // Closing flushes buffered bytes to disk before the file is read back.
  avio_closep(&format->pb);
  avformat_free_context(format);

  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  std::filesystem::remove(path);
  return bytes;
}

}  // namespace tolvarine::platform::audio_notes::testing
