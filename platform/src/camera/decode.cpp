/*
 * Turns one camera frame, compressed or raw, into a tightly packed RGB picture with three bytes a
 * pixel. The frame's pixel format picks the branch, and each raw branch checks the byte count
 * against the frame's size before it reads. Failures come back as text, with no partial picture.
 */
#include <turbojpeg.h>

#include <algorithm>

#include "tolvarine/platform/camera/camera.hpp"

namespace tolvarine::platform::camera {
namespace {

std::uint8_t clamp8(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// BT.601 video range, as cameras send it.
void yuv_to_rgb(int y, int u, int v, std::uint8_t* out) {
  // Fixed-point arithmetic in 256ths, where the added 128 rounds to nearest. Black at y 16 with
  // neutral colour gives 0, and white at y 235 gives 65390 >> 8 = 255. Stronger colours leave the
  // byte range, so the result is clamped before it is narrowed.
  const int c = 298 * (y - 16), d = u - 128, e = v - 128;
  out[0] = clamp8((c + 409 * e + 128) >> 8);
  out[1] = clamp8((c - 100 * d - 208 * e + 128) >> 8);
  out[2] = clamp8((c + 516 * d + 128) >> 8);
}

Result<RgbPicture, std::string> too_short() {
  return tl::unexpected(std::string("the frame is shorter than its size"));
}

}  // namespace

Result<RgbPicture, std::string> decode_frame(const CameraFrame& f) {
  RgbPicture out{f.width, f.height, {}};
  const std::size_t w = f.width, h = f.height;
  switch (f.format) {
    case PixelFormat::Mjpeg: {
      tjhandle tj = tjInitDecompress();
      if (tj == nullptr) return tl::unexpected(std::string("no JPEG decoder"));
      int width = 0, height = 0, subsampling = 0, colorspace = 0;
      if (tjDecompressHeader3(tj, f.bytes.data(), static_cast<unsigned long>(f.bytes.size()), &width, &height,
                              &subsampling, &colorspace) != 0 ||
          width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        tjDestroy(tj);
        return tl::unexpected(std::string("the JPEG frame cannot be read"));
      }
      // The JPEG's own header decides the picture's size, which may differ from what the frame
      // claims. The limit of 8192 a side, checked above, keeps the output to about 201 MB.
      out.width = static_cast<std::uint32_t>(width);
      out.height = static_cast<std::uint32_t>(height);
      out.rgb.resize(std::size_t(width) * std::size_t(height) * 3);
      const int rc = tjDecompress2(tj, f.bytes.data(), static_cast<unsigned long>(f.bytes.size()), out.rgb.data(),
                                   width, 0, height, TJPF_RGB, TJFLAG_FASTDCT);
      // The decoder is released before the result is looked at, so both outcomes free it.
      tjDestroy(tj);
      if (rc != 0) return tl::unexpected(std::string("the JPEG frame cannot be decoded"));
      return out;
    }
    case PixelFormat::Yuyv: {
      // A stride of 0 means rows without padding; otherwise rows start stride bytes apart in the
      // input, while the output stays packed.
      const std::size_t stride = f.stride != 0 ? f.stride : w * 2;
      if (w % 2 != 0 || f.bytes.size() < stride * h) return too_short();
      out.rgb.resize(w * h * 3);
      for (std::size_t row = 0; row < h; ++row)
        for (std::size_t col = 0; col < w; col += 2) {
          const std::uint8_t* p = f.bytes.data() + row * stride + col * 2;
          std::uint8_t* o = out.rgb.data() + (row * w + col) * 3;
          // Four bytes hold two pixels, Y0 U Y1 V: each has its own brightness and both share the
          // colour. That is why an odd width is refused above.
          yuv_to_rgb(p[0], p[1], p[3], o);
          yuv_to_rgb(p[2], p[1], p[3], o + 3);
        }
      return out;
    }
    case PixelFormat::Nv12: {
      const std::size_t stride = f.stride != 0 ? f.stride : w;
      // A full brightness plane is followed by a colour plane of half as many rows: 640 x 480
      // without padding needs 307200 + 153600 bytes.
      if (w % 2 != 0 || h % 2 != 0 || f.bytes.size() < stride * h + stride * (h / 2)) return too_short();
      out.rgb.resize(w * h * 3);
      const std::uint8_t* uv = f.bytes.data() + stride * h;
      for (std::size_t row = 0; row < h; ++row)
        for (std::size_t col = 0; col < w; ++col) {
          // Each 2 x 2 block shares one U, V pair: the pixel at row 5, column 7 reads colour row
          // 2, bytes 6 and 7.
          const std::uint8_t* c = uv + (row / 2) * stride + (col / 2) * 2;
          yuv_to_rgb(f.bytes[row * stride + col], c[0], c[1], out.rgb.data() + (row * w + col) * 3);
        }
      return out;
    }
    case PixelFormat::Rgb24:
    case PixelFormat::Bgr24: {
      const std::size_t stride = f.stride != 0 ? f.stride : w * 3;
      if (f.bytes.size() < stride * h) return too_short();
      out.rgb.resize(w * h * 3);
      for (std::size_t row = 0; row < h; ++row) {
        const std::uint8_t* p = f.bytes.data() + row * stride;
        std::uint8_t* o = out.rgb.data() + row * w * 3;
        if (f.format == PixelFormat::Rgb24) std::copy(p, p + w * 3, o);
        else
          for (std::size_t col = 0; col < w; ++col) {
            // Red and blue change places; green stays in the middle.
            o[col * 3] = p[col * 3 + 2];
            o[col * 3 + 1] = p[col * 3 + 1];
            o[col * 3 + 2] = p[col * 3];
          }
      }
      return out;
    }
    // Leaves the switch for the error below, as would a value outside the listed formats.
    case PixelFormat::Grey: break;
  }
  return tl::unexpected(std::string("grey frames are not read"));
}

}  // namespace tolvarine::platform::camera
