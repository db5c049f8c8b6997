#pragma once
// The PDF library for one thread.
//
// The process keeps one base context of the library, made on first use,
// with locks that let its clones run on several threads at once. Each thread
// that works with PDFs makes its own Context, a clone of the base: the clones
// share the fonts, the resource store and the locks. A Context, and every
// Document opened with it, is used by one thread at a time; it may be handed
// to another thread between uses.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/render/document.hpp"
#include "tolvarine/render/error.hpp"
#include "tolvarine/render/image.hpp"

namespace tolvarine::render {

class Context {
 public:
  // Fails only when the library cannot set itself up (out of memory).
  static Result<Context, Error> create();

  // Opens a PDF file; nothing but PDF is accepted. A document encrypted
  // with an empty user password opens; one that needs a password fails
  // with ErrorKind::password.
  Result<Document, Error> open_file(const std::filesystem::path& path) const;
  // The same for PDF bytes in memory; the document keeps its own copy.
  Result<Document, Error> open_bytes(std::span<const std::uint8_t> bytes) const;

  // A PNG file's picture as RGBA (premultiplied when it is not opaque); a
  // picture of more than 2^26 pixels is refused.
  Result<RgbaImage, Error> decode_png(std::span<const std::uint8_t> bytes) const;
  // The picture as a PNG file with its alpha.
  Result<std::vector<std::uint8_t>, Error> encode_png(const RgbaImage& image) const;

 private:
  explicit Context(std::shared_ptr<detail::ContextHandle> handle) : handle_(std::move(handle)) {}
  std::shared_ptr<detail::ContextHandle> handle_;
};

}  // namespace tolvarine::render
