#include "audio_notes/m4a.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "media/ffmpeg.hpp"

namespace tolvarine::platform::audio_notes {
namespace {

constexpr int kReadBufferSize = 64 * 1024;
constexpr std::size_t kMaxFfmpegBlock = 64u << 20;  // the largest block FFmpeg may take at once

// FFmpeg's functions, once decode_m4a has found them loaded.
const media::Ffmpeg& av() { return *media::ffmpeg(); }

std::string av_error(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av().av_strerror(code, text, sizeof text);
  return text;
}

// The bytes FFmpeg reads from: a cursor over the caller's span.
struct MemorySource {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;

  static int read(void* opaque, std::uint8_t* buf, int size) {
    auto* self = static_cast<MemorySource*>(opaque);
    const std::size_t left = self->bytes.size() - self->at;
    if (left == 0) return AVERROR_EOF;
    const std::size_t n = std::min<std::size_t>(left, static_cast<std::size_t>(size));
    std::memcpy(buf, self->bytes.data() + self->at, n);
    self->at += n;
    return static_cast<int>(n);
  }

  static std::int64_t seek(void* opaque, std::int64_t offset, int whence) {
    auto* self = static_cast<MemorySource*>(opaque);
    const auto size = static_cast<std::int64_t>(self->bytes.size());
    std::int64_t target = 0;
    switch (whence & ~AVSEEK_FORCE) {
      case AVSEEK_SIZE: return size;
      case SEEK_SET: target = offset; break;
      case SEEK_CUR: target = static_cast<std::int64_t>(self->at) + offset; break;
      case SEEK_END: target = size + offset; break;
      default: return AVERROR(EINVAL);
    }
    if (target < 0 || target > size) return AVERROR(EINVAL);
    self->at = static_cast<std::size_t>(target);
    return target;
  }
};

struct IoDeleter {
  void operator()(AVIOContext* io) const {
    av().av_freep(&io->buffer);
    av().avio_context_free(&io);
  }
};
struct FormatDeleter {
  void operator()(AVFormatContext* f) const { av().avformat_close_input(&f); }
};
struct CodecDeleter {
  void operator()(AVCodecContext* c) const { av().avcodec_free_context(&c); }
};
struct PacketDeleter {
  void operator()(AVPacket* p) const { av().av_packet_free(&p); }
};
struct FrameDeleter {
  void operator()(AVFrame* f) const { av().av_frame_free(&f); }
};

// One sample of a decoded frame as float, whatever its format (`packed`:
// the format's interleaved form, `planar`: whether the frame keeps a plane
// a channel).
float sample_at(const AVFrame& frame, AVSampleFormat packed, bool planar, int channel, int index, int channels) {
  const int plane = planar ? channel : 0;
  const int slot = planar ? index : index * channels + channel;
  const std::uint8_t* data = frame.extended_data[plane];
  switch (packed) {
    case AV_SAMPLE_FMT_FLT: return reinterpret_cast<const float*>(data)[slot];
    case AV_SAMPLE_FMT_DBL: return static_cast<float>(reinterpret_cast<const double*>(data)[slot]);
    case AV_SAMPLE_FMT_S16: return static_cast<float>(reinterpret_cast<const std::int16_t*>(data)[slot]) / 32768.0f;
    case AV_SAMPLE_FMT_S32: return static_cast<float>(reinterpret_cast<const std::int32_t*>(data)[slot] / 2147483648.0);
    case AV_SAMPLE_FMT_U8: return (static_cast<float>(data[slot]) - 128.0f) / 128.0f;
    default: return 0.0f;
  }
}

// Appends a frame with its channels averaged; its format is asked once.
void append_mono(const AVFrame& frame, std::vector<float>& out) {
  const auto format = static_cast<AVSampleFormat>(frame.format);
  const bool planar = av().av_sample_fmt_is_planar(format) != 0;
  const AVSampleFormat packed = av().av_get_packed_sample_fmt(format);
  const int channels = std::max(frame.ch_layout.nb_channels, 1);
  for (int i = 0; i < frame.nb_samples; ++i) {
    float sum = 0;
    for (int c = 0; c < channels; ++c) sum += sample_at(frame, packed, planar, c, i, channels);
    out.push_back(sum / static_cast<float>(channels));
  }
}

// Takes every frame the decoder has ready. An error that is not bad data of
// one packet ends the decoding.
Result<void, std::string> drain(AVCodecContext* codec, AVFrame* frame, std::vector<float>& out) {
  for (;;) {
    const int r = av().avcodec_receive_frame(codec, frame);
    if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return {};
    if (r == AVERROR_INVALIDDATA) {
      std::fprintf(stderr, "AAC decode warning: %s\n", av_error(r).c_str());
      continue;
    }
    if (r < 0) return fail("AAC decode error: " + av_error(r));
    append_mono(*frame, out);
    av().av_frame_unref(frame);
  }
}

}  // namespace

Result<DecodedAudio, std::string> decode_m4a(std::span<const std::uint8_t> bytes) {
  if (const auto& loaded = media::ffmpeg(); !loaded) return fail("M4A audio cannot be decoded: " + loaded.error());
  static std::once_flag quiet;
  std::call_once(quiet, [] {
    // Our own messages carry FFmpeg's reasons; its log would only repeat them.
    av().av_log_set_level(AV_LOG_QUIET);
    // A note's tables and frames need a few megabytes at most; a file whose
    // tables ask for more is damaged or hostile, and fails instead of taking
    // the memory (FFmpeg serves nothing else in this program).
    av().av_max_alloc(kMaxFfmpegBlock);
  });

  MemorySource source{bytes};
  auto* buffer = static_cast<unsigned char*>(av().av_malloc(kReadBufferSize));
  if (buffer == nullptr) return fail("M4A probe failed: " + av_error(AVERROR(ENOMEM)));
  std::unique_ptr<AVIOContext, IoDeleter> io(
      av().avio_alloc_context(buffer, kReadBufferSize, 0, &source, &MemorySource::read, nullptr, &MemorySource::seek));
  if (!io) {
    av().av_free(buffer);
    return fail("M4A probe failed: " + av_error(AVERROR(ENOMEM)));
  }
  AVFormatContext* raw = av().avformat_alloc_context();
  if (raw == nullptr) return fail("M4A probe failed: " + av_error(AVERROR(ENOMEM)));
  raw->pb = io.get();
  raw->flags |= AVFMT_FLAG_CUSTOM_IO;
  // The name only hints at the container to the probe.
  if (const int r = av().avformat_open_input(&raw, "audio.m4a", nullptr, nullptr); r < 0)
    return fail("M4A probe failed: " + av_error(r));
  std::unique_ptr<AVFormatContext, FormatDeleter> format(raw);
  if (const int r = av().avformat_find_stream_info(format.get(), nullptr); r < 0)
    return fail("M4A probe failed: " + av_error(r));

  const int track = av().av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (track < 0) return fail("M4A: no default track");
  const AVCodecParameters* params = format->streams[track]->codecpar;
  if (params->sample_rate <= 0) return fail("M4A: no sample rate in track");

  const AVCodec* decoder = av().avcodec_find_decoder(params->codec_id);
  if (decoder == nullptr) return fail("AAC decoder init failed: no decoder for the track's codec");
  std::unique_ptr<AVCodecContext, CodecDeleter> codec(av().avcodec_alloc_context3(decoder));
  if (!codec) return fail("AAC decoder init failed: " + av_error(AVERROR(ENOMEM)));
  if (const int r = av().avcodec_parameters_to_context(codec.get(), params); r < 0)
    return fail("AAC decoder init failed: " + av_error(r));
  if (const int r = av().avcodec_open2(codec.get(), decoder, nullptr); r < 0)
    return fail("AAC decoder init failed: " + av_error(r));

  std::unique_ptr<AVPacket, PacketDeleter> packet(av().av_packet_alloc());
  std::unique_ptr<AVFrame, FrameDeleter> frame(av().av_frame_alloc());
  if (!packet || !frame) return fail("AAC decode error: " + av_error(AVERROR(ENOMEM)));
  DecodedAudio out;
  out.sample_rate = static_cast<std::uint32_t>(params->sample_rate);
  // Reading ends at the end of the stream or at any error of the container.
  while (av().av_read_frame(format.get(), packet.get()) >= 0) {
    if (packet->stream_index != track) {
      av().av_packet_unref(packet.get());
      continue;
    }
    const int r = av().avcodec_send_packet(codec.get(), packet.get());
    av().av_packet_unref(packet.get());
    if (r == AVERROR_INVALIDDATA) {
      std::fprintf(stderr, "AAC decode warning: %s\n", av_error(r).c_str());
      continue;
    }
    if (r < 0 && r != AVERROR(EAGAIN)) return fail("AAC decode error: " + av_error(r));
    if (auto drained = drain(codec.get(), frame.get(), out.samples); !drained) return tl::unexpected(drained.error());
  }
  // The frames the decoder still holds.
  if (av().avcodec_send_packet(codec.get(), nullptr) >= 0)
    if (auto drained = drain(codec.get(), frame.get(), out.samples); !drained) return tl::unexpected(drained.error());
  if (out.samples.empty()) return fail("M4A audio: no samples decoded \u2014 file may be corrupt or empty");
  return out;
}

}  // namespace tolvarine::platform::audio_notes
