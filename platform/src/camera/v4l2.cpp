// The system's camera through V4L2 (libv4l2's calls, which also smooth over
// drivers' differences): memory-mapped buffers, one frame copied out at a
// time.
#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/mman.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "tolvarine/platform/camera/camera.hpp"

namespace tolvarine::platform::camera {
namespace {

// Reads errno as it stands, so it has to be called before anything else can change it.
std::string errno_text() { return std::strerror(errno); }

// A signal can interrupt the call before it has done its work, so it is repeated until it succeeds
// or fails for another reason.
int xioctl(int fd, unsigned long request, void* arg) {
  int r;
  do r = v4l2_ioctl(fd, request, arg);
  while (r == -1 && errno == EINTR);
  return r;
}

// Doubles as the test for formats that can be read: an empty result makes configure() fail and
// fastest() skip the format.
std::optional<PixelFormat> ours(std::uint32_t fourcc) {
  switch (fourcc) {
    case V4L2_PIX_FMT_MJPEG: return PixelFormat::Mjpeg;
    case V4L2_PIX_FMT_YUYV: return PixelFormat::Yuyv;
    case V4L2_PIX_FMT_NV12: return PixelFormat::Nv12;
    case V4L2_PIX_FMT_RGB24: return PixelFormat::Rgb24;
    case V4L2_PIX_FMT_BGR24: return PixelFormat::Bgr24;
    default: return std::nullopt;
  }
}

struct Choice {
  std::uint32_t fourcc = 0, width = 0, height = 0, fps = 0;
};

// Frames travel through a few buffers shared with the driver: start() queues them, and
// next_frame() takes a filled one, copies it and queues it again. open() must succeed before
// start(), and start() before next_frame().
class V4l2Camera : public CameraSource {
 public:
  // Streaming ends before the mappings go, and the descriptor closes last, since the earlier steps
  // may still need it. It also cleans up after an open() that failed halfway: unmapped buffers
  // hold MAP_FAILED and an unopened descriptor is -1.
  ~V4l2Camera() override {
    stop();
    for (const Buffer& b : buffers_)
      if (b.start != MAP_FAILED) v4l2_munmap(b.start, b.length);
    if (fd_ >= 0) v4l2_close(fd_);
  }

  Result<void, std::string> open(unsigned index) {
    const std::string path = "/dev/video" + std::to_string(index);
    // With O_NONBLOCK, taking a buffer returns EAGAIN when none is filled; the waiting is done by
    // poll(), which has a time limit.
    fd_ = v4l2_open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) return tl::unexpected(path + ": " + errno_text());
    v4l2_capability cap{};
    if (xioctl(fd_, VIDIOC_QUERYCAP, &cap) < 0) return tl::unexpected(path + ": " + errno_text());
    if (!(cap.device_caps & V4L2_CAP_VIDEO_CAPTURE) || !(cap.device_caps & V4L2_CAP_STREAMING))
      return tl::unexpected(path + " is no streaming camera");
    // Asked first: 640 x 480 MJPEG at 30 frames a second.
    if (auto set = configure({V4L2_PIX_FMT_MJPEG, 640, 480, 30}); !set) {
      // Then the highest frame rate in any format read here.
      const auto best = fastest();
      // With nothing usable found, the error of the first attempt is the one reported.
      if (!best) return tl::unexpected(set.error());
      if (auto again = configure(*best); !again) return again;
    }
    return map_buffers();
  }

  Result<void, std::string> start() override {
    // The driver can only fill buffers that have been queued, so each is handed over before
    // streaming begins. Stopping takes them back, so a restart has to queue them again.
    for (std::uint32_t i = 0; i < buffers_.size(); ++i) {
      v4l2_buffer b{};
      b.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
      b.memory = V4L2_MEMORY_MMAP;
      b.index = i;
      if (xioctl(fd_, VIDIOC_QBUF, &b) < 0) return tl::unexpected(errno_text());
    }
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (xioctl(fd_, VIDIOC_STREAMON, &type) < 0) return tl::unexpected(errno_text());
    streaming_ = true;
    return {};
  }

  Result<CameraFrame, std::string> next_frame() override {
    for (;;) {
      pollfd p{fd_, POLLIN, 0};
      const int ready = poll(&p, 1, 2000);
      // An interrupted wait starts over with the full two seconds.
      if (ready < 0 && errno == EINTR) continue;
      if (ready < 0) return tl::unexpected(errno_text());
      if (ready == 0) return tl::unexpected(std::string("no picture came for two seconds"));
      v4l2_buffer b{};
      b.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
      b.memory = V4L2_MEMORY_MMAP;
      if (xioctl(fd_, VIDIOC_DQBUF, &b) < 0) {
        // The descriptor was ready but no buffer could be taken, so it waits again.
        if (errno == EAGAIN) continue;
        return tl::unexpected(errno_text());
      }
      CameraFrame f;
      // The time is when the frame was taken from the queue, not when the sensor exposed it.
      f.taken = std::chrono::steady_clock::now();
      f.format = format_;
      f.width = width_;
      f.height = height_;
      // Compressed data has no rows, so it carries no stride.
      f.stride = format_ == PixelFormat::Mjpeg ? 0 : stride_;
      const auto* start = static_cast<const std::uint8_t*>(buffers_[b.index].start);
      // Copied before the buffer is queued again, because the driver may then overwrite it. Only
      // the bytes in use are taken, at most the mapped length: a compressed frame is usually much
      // smaller than its buffer.
      f.bytes.assign(start, start + std::min<std::size_t>(b.bytesused, buffers_[b.index].length));
      if (xioctl(fd_, VIDIOC_QBUF, &b) < 0) return tl::unexpected(errno_text());
      return f;
    }
  }

  // Does nothing when not streaming, so it can be called twice, and the destructor can call it
  // after the owner has.
  void stop() override {
    if (!streaming_) return;
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    xioctl(fd_, VIDIOC_STREAMOFF, &type);
    streaming_ = false;
  }

 private:
  struct Buffer {
    void* start = MAP_FAILED;
    std::size_t length = 0;
  };

  Result<void, std::string> configure(const Choice& c) {
    v4l2_format fmt{};
    fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    fmt.fmt.pix.width = c.width;
    fmt.fmt.pix.height = c.height;
    fmt.fmt.pix.pixelformat = c.fourcc;
    fmt.fmt.pix.field = V4L2_FIELD_ANY;
    if (xioctl(fd_, VIDIOC_S_FMT, &fmt) < 0) return tl::unexpected(errno_text());
    // The driver may change the request to something it supports and still succeed, so format,
    // size and stride are read back. A substituted format passes if it is one of those read here.
    const auto format = ours(fmt.fmt.pix.pixelformat);
    if (!format) return tl::unexpected(std::string("the camera offers no format this program reads"));
    format_ = *format;
    width_ = fmt.fmt.pix.width;
    height_ = fmt.fmt.pix.height;
    stride_ = fmt.fmt.pix.bytesperline;
    v4l2_streamparm parm{};
    parm.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    // The interval is the inverse of the rate: 30 frames a second is 1/30 of a second.
    parm.parm.capture.timeperframe = {1, c.fps};
    xioctl(fd_, VIDIOC_S_PARM, &parm);  // a camera that keeps its own rate is fine
    return {};
  }

  // Walks formats, their sizes and the sizes' intervals; each enumeration ends when the driver
  // refuses the next index. Of equal rates the first found wins, whatever its size.
  std::optional<Choice> fastest() {
    std::optional<Choice> best;
    v4l2_fmtdesc desc{};
    desc.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    for (desc.index = 0; xioctl(fd_, VIDIOC_ENUM_FMT, &desc) == 0; ++desc.index) {
      if (!ours(desc.pixelformat)) continue;
      v4l2_frmsizeenum size{};
      size.pixel_format = desc.pixelformat;
      for (size.index = 0; xioctl(fd_, VIDIOC_ENUM_FRAMESIZES, &size) == 0; ++size.index) {
        // Only listed sizes are considered; a format that gives a range of sizes is passed over.
        if (size.type != V4L2_FRMSIZE_TYPE_DISCRETE) break;
        v4l2_frmivalenum ival{};
        ival.pixel_format = desc.pixelformat;
        ival.width = size.discrete.width;
        ival.height = size.discrete.height;
        for (ival.index = 0; xioctl(fd_, VIDIOC_ENUM_FRAMEINTERVALS, &ival) == 0; ++ival.index) {
          if (ival.type != V4L2_FRMIVAL_TYPE_DISCRETE || ival.discrete.numerator == 0) break;
          // Whole frames only: an interval of 1001/30000 counts as 29.
          const std::uint32_t fps = ival.discrete.denominator / ival.discrete.numerator;
          if (!best || fps > best->fps) best = Choice{desc.pixelformat, ival.width, ival.height, fps};
        }
      }
    }
    return best;
  }

  Result<void, std::string> map_buffers() {
    v4l2_requestbuffers req{};
    req.count = 4;
    req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    req.memory = V4L2_MEMORY_MMAP;
    if (xioctl(fd_, VIDIOC_REQBUFS, &req) < 0 || req.count == 0) return tl::unexpected(errno_text());
    // The driver may grant another number of buffers than asked for, so its count is used.
    buffers_.resize(req.count);
    for (std::uint32_t i = 0; i < req.count; ++i) {
      v4l2_buffer b{};
      b.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
      b.memory = V4L2_MEMORY_MMAP;
      b.index = i;
      if (xioctl(fd_, VIDIOC_QUERYBUF, &b) < 0) return tl::unexpected(errno_text());
      buffers_[i].length = b.length;
      // The offset only names the buffer to the mapping call. The mapping is shared, so what the
      // driver writes shows up here.
      buffers_[i].start = v4l2_mmap(nullptr, b.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, b.m.offset);
      if (buffers_[i].start == MAP_FAILED) return tl::unexpected(errno_text());
    }
    return {};
  }

  int fd_ = -1;
  std::vector<Buffer> buffers_;
  PixelFormat format_ = PixelFormat::Mjpeg;
  // As the driver set them, which may differ from what was asked.
  std::uint32_t width_ = 0, height_ = 0, stride_ = 0;
  bool streaming_ = false;
};

}  // namespace

Result<std::unique_ptr<CameraSource>, std::string> open_v4l2_camera(unsigned index) {
  auto camera = std::make_unique<V4l2Camera>();
  // On failure the half-opened camera is destroyed here, which releases what it had acquired.
  if (auto opened = camera->open(index); !opened) return tl::unexpected(std::move(opened.error()));
  return std::unique_ptr<CameraSource>(std::move(camera));
}

}  // namespace tolvarine::platform::camera
