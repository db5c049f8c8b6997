// A video file played as a camera, through FFmpeg: each decoded picture is
// converted to RGB24 by libswscale.
#include <chrono>
#include <optional>
#include <thread>

#include "media/ffmpeg.hpp"
#include "tolvarine/platform/camera/camera.hpp"

namespace tolvarine::platform::camera {
namespace {

// FFmpeg's functions, once the camera has found them loaded.
const media::Ffmpeg& av() { return *media::ffmpeg(); }

// The text starts out zeroed, so it is a terminated string even if nothing is written to it.
std::string av_text(int err) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av().av_strerror(err, text, sizeof text);
  return text;
}

// next_frame() feeds packets to the decoder until a picture comes out, and convert() times it and
// turns it into RGB. start() has to come first, since it sets the clock for the pictures.
class VideoFileCamera : public CameraSource {
 public:
  // FFmpeg's release functions accept null pointers, so this also serves a camera whose open()
  // stopped early.
  ~VideoFileCamera() override {
    av().sws_freeContext(scale_);
    av().av_frame_free(&frame_);
    av().av_packet_free(&packet_);
    av().avcodec_free_context(&codec_);
    av().avformat_close_input(&format_);
  }

  Result<void, std::string> open(const std::filesystem::path& path, bool paced) {
    paced_ = paced;
    if (int err = av().avformat_open_input(&format_, path.c_str(), nullptr, nullptr); err < 0)
      return tl::unexpected("the video cannot be opened: " + av_text(err));
    if (int err = av().avformat_find_stream_info(format_, nullptr); err < 0)
      return tl::unexpected("the video cannot be read: " + av_text(err));
    const AVCodec* decoder = nullptr;
    // Picks one video stream and its decoder; packets of other streams, such as sound, are skipped
    // later by this index.
    stream_ = av().av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream_ < 0 || decoder == nullptr) return tl::unexpected(std::string("the file holds no video"));
    codec_ = av().avcodec_alloc_context3(decoder);
    if (codec_ == nullptr) return tl::unexpected(std::string("out of memory"));
    av().avcodec_parameters_to_context(codec_, format_->streams[stream_]->codecpar);
    codec_->thread_count = 1;
    if (int err = av().avcodec_open2(codec_, decoder, nullptr); err < 0)
      return tl::unexpected("the video cannot be decoded: " + av_text(err));
    const AVRational rate = av().av_guess_frame_rate(format_, format_->streams[stream_], nullptr);
    // The rate is turned into the time a picture lasts: 30000/1001 gives about 0.0334 s. Without a
    // known rate 25 pictures a second are assumed, 0.04 s each.
    frame_seconds_ = rate.num > 0 && rate.den > 0 ? double(rate.den) / double(rate.num) : 1.0 / 25;
    frame_ = av().av_frame_alloc();
    packet_ = av().av_packet_alloc();
    if (frame_ == nullptr || packet_ == nullptr) return tl::unexpected(std::string("out of memory"));
    return {};
  }

  Result<void, std::string> start() override {
    // The first picture is due at once. The position in the file isn't touched, so a second start
    // goes on where reading left off.
    next_due_ = std::chrono::steady_clock::now();
    return {};
  }

  Result<CameraFrame, std::string> next_frame() override {
    for (;;) {
      // The decoder is asked before the file is read, since one packet may yield several pictures
      // or none. EAGAIN means that it needs more input.
      const int got = av().avcodec_receive_frame(codec_, frame_);
      if (got == 0) {
        ++pictures_;
        return convert();
      }
      // A file none of whose pictures decode has not ended: it cannot be
      // read.
      if (got == AVERROR_EOF && pictures_ == 0)
        return tl::unexpected("the video cannot be read: " +
                              (refused_ ? "its pictures do not decode (" + av_text(*refused_) + ")"
                                        : std::string("it holds no picture")));
      if (got == AVERROR_EOF) return tl::unexpected(std::string("the video has ended"));
      if (got != AVERROR(EAGAIN)) return tl::unexpected("the video cannot be decoded: " + av_text(got));
      const int read = av().av_read_frame(format_, packet_);
      if (read == AVERROR_EOF) {
        // At the end of the file an empty packet tells the decoder to give out the pictures it
        // still holds. The loop then collects them until the decoder itself reports the end.
        av().avcodec_send_packet(codec_, nullptr);
        continue;
      }
      if (read < 0) return tl::unexpected("the video cannot be read: " + av_text(read));
      // A refused packet doesn't end playback, as later ones may decode. The error is kept for the
      // message given if no picture ever comes.
      if (packet_->stream_index == stream_)
        if (const int sent = av().avcodec_send_packet(codec_, packet_); sent < 0 && sent != AVERROR(EAGAIN))
          refused_ = sent;
      // Releases the packet's data whether it was sent or skipped; the packet itself is used again
      // for the next read.
      av().av_packet_unref(packet_);
    }
  }

  // Nothing runs between calls, so there is nothing to halt.
  void stop() override {}

 private:
  Result<CameraFrame, std::string> convert() {
    // The picture carries the time it was due, not the time the thread woke. At 25 a second the
    // times are 0, 40 and 80 ms after the start, and they advance like this without pacing too.
    const auto taken = next_due_;
    if (paced_) std::this_thread::sleep_until(taken);
    // Counted from the last due time and not from now, so delays don't add up: after a slow
    // picture the next ones come without a wait until the schedule is met.
    next_due_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(frame_seconds_));
    const int w = frame_->width, h = frame_->height;
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return tl::unexpected(std::string("the video frame has no size"));
    // The converter is reused while size and pixel format stay the same and replaced when they
    // change in mid-file. The size stays as it is; only the pixel format is converted.
    scale_ = av().sws_getCachedContext(scale_, w, h, static_cast<AVPixelFormat>(frame_->format), w, h, AV_PIX_FMT_RGB24,
                                       SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (scale_ == nullptr) return tl::unexpected(std::string("the video's pictures cannot be converted"));
    CameraFrame out;
    out.taken = taken;
    out.format = PixelFormat::Rgb24;
    out.width = static_cast<std::uint32_t>(w);
    out.height = static_cast<std::uint32_t>(h);
    // Rows are packed: a width of 640 gives 1920 bytes.
    out.stride = out.width * 3;
    out.bytes.resize(std::size_t(out.stride) * out.height);
    std::uint8_t* planes[1] = {out.bytes.data()};
    const int strides[1] = {static_cast<int>(out.stride)};
    // The source strides come from the frame, as decoded rows may be padded.
    av().sws_scale(scale_, frame_->data, frame_->linesize, 0, h, planes, strides);
    av().av_frame_unref(frame_);
    return out;
  }

  AVFormatContext* format_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  AVFrame* frame_ = nullptr;
  AVPacket* packet_ = nullptr;
  SwsContext* scale_ = nullptr;
  // Index of the chosen stream within the file; -1 until open() has found one.
  int stream_ = -1;
  std::uint64_t pictures_ = 0;  // decoded so far
  std::optional<int> refused_;  // the decoder's last refusal of a packet
  bool paced_ = false;
  double frame_seconds_ = 1.0 / 25;
  std::chrono::steady_clock::time_point next_due_;
};

}  // namespace

Result<std::unique_ptr<CameraSource>, std::string> open_video_file_camera(const std::filesystem::path& path,
                                                                          bool paced) {
  // Has to come before the camera is made, since its destructor as well as open() calls through
  // the loaded functions.
  if (const auto& loaded = media::ffmpeg(); !loaded)
    return tl::unexpected("the video cannot be opened: " + loaded.error());
  auto camera = std::make_unique<VideoFileCamera>();
  if (auto opened = camera->open(path, paced); !opened) return tl::unexpected(std::move(opened.error()));
  return std::unique_ptr<CameraSource>(std::move(camera));
}

}  // namespace tolvarine::platform::camera
