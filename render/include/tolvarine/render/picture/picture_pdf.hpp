#pragma once
// A picture file (PNG, JPEG, GIF, BMP, TIFF...) turned into the bytes of a
// one-page PDF whose page is the picture at full size. The format is told
// from the content, not from the name.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tolvarine/base/result.hpp"

namespace tolvarine::render {

struct ImageToPdfError {
  enum class Kind : std::uint8_t { Empty, Unreadable, TooLarge, PdfFailed };
  Kind kind = Kind::Unreadable;
  std::string text;                     // Unreadable, PdfFailed: what went wrong
  std::uint32_t width = 0, height = 0;  // TooLarge
  bool operator==(const ImageToPdfError&) const = default;
};

// The largest picture converted, in pixels; a smaller one whose decoding
// would take more than kMaxPictureMemory is too large as well.
inline constexpr std::uint64_t kMaxPicturePixels = 178'956'970;
// The most memory the conversion may take.
inline constexpr std::size_t kMaxPictureMemory = std::size_t{512} << 20;
// Pages larger than this either way (17 inches) are scaled down to it.
inline constexpr float kMaxPicturePageSide = 1224.0f;

// The user's message: "That file is empty", "That image could not be read
// (...)" (a PNG of a header alone: "(it has a header but no pixel data)"),
// "That image is too large to open (WxH pixels)", "That image could not be
// turned into a PDF (...)".
std::string image_to_pdf_error_text(const ImageToPdfError& error);

// A JPEG without a declared orientation is embedded byte for byte; every
// other picture is decoded, turned upright, laid over white and stored as
// compressed 8-bit RGB.
Result<std::vector<std::uint8_t>, ImageToPdfError> image_file_to_pdf(std::span<const std::uint8_t> bytes);

}  // namespace tolvarine::render
