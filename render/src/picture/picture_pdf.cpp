/*
 * Turns the bytes of a picture file into a PDF of one page that the picture fills. The header is
 * read first, so that pictures of no area or too large are refused before any pixel is decoded. An
 * upright JPEG with 8-bit grey or RGB samples then goes into the PDF byte for byte; other pictures
 * are decoded, laid over white, turned upright and stored as deflated RGB. The conversion has its
 * own MuPDF context, whose allocations draw on one memory budget, and library exceptions are
 * turned into error values before they leave the helpers.
 */
#include "tolvarine/render/picture/picture_pdf.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "library.hpp"
#include "tolvarine/render/small_pdf/document.hpp"

namespace tolvarine::render {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A context of its own per conversion, its allocations counted against
// kMaxPictureMemory. Each block carries its size in front of it.
struct Budget {
  // Bytes the library asked for, headers not counted. It never exceeds kMaxPictureMemory, so the
  // subtractions from that limit cannot wrap round.
  std::size_t used = 0;
};
// More than the size needs: a step of 16 keeps the pointer handed out on the 16-byte boundary that
// malloc gives on common 64-bit platforms.
constexpr std::size_t kHeader = 16;

void* budget_malloc(void* opaque, std::size_t size) {
  auto* budget = static_cast<Budget*>(opaque);
  // Compared by subtraction, because used + size could overflow for a huge request. MuPDF takes
  // the null as a failed allocation and raises its own exception.
  if (size > kMaxPictureMemory - budget->used) return nullptr;
  auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
  if (!block) return nullptr;
  std::memcpy(block, &size, sizeof(size));
  budget->used += size;
  return block + kHeader;
}
void budget_free(void* opaque, void* ptr) {
  if (!ptr) return;
  auto* block = static_cast<unsigned char*>(ptr) - kHeader;
  std::size_t size;
  std::memcpy(&size, block, sizeof(size));
  static_cast<Budget*>(opaque)->used -= size;
  std::free(block);
}
// Follows the contract of realloc: a null block is a plain allocation, size 0 frees, and on
// failure the old block and the budget stay as they were.
void* budget_realloc(void* opaque, void* old, std::size_t size) {
  if (!old) return budget_malloc(opaque, size);
  if (size == 0) {
    budget_free(opaque, old);
    return nullptr;
  }
  auto* budget = static_cast<Budget*>(opaque);
  auto* block = static_cast<unsigned char*>(old) - kHeader;
  std::size_t old_size;
  std::memcpy(&old_size, block, sizeof(old_size));
  // Only the growth is held against the budget, so shrinking always passes this test. With 100
  // bytes used, going from 40 to 60 needs 20 more and leaves 120.
  if (size > old_size && size - old_size > kMaxPictureMemory - budget->used) return nullptr;
  auto* grown = static_cast<unsigned char*>(std::realloc(block, size + kHeader));
  if (!grown) return nullptr;
  std::memcpy(grown, &size, sizeof(size));
  budget->used = budget->used - old_size + size;
  return grown + kHeader;
}
// Keeps the library from printing its messages; the text of an error still reaches the caller
// through fz_caught_message.
void quiet(void*, const char*) {}

// Not copyable, as alloc points at this object's budget and ctx has one owner. The destructor's
// body runs before the members go, so the budget is still there while the context frees its
// blocks.
struct OwnContext {
  Budget budget;
  fz_alloc_context alloc{&budget, budget_malloc, budget_realloc, budget_free};
  fz_context* ctx = nullptr;
  OwnContext() {
    // No lock functions are given, so the context must stay on one thread. The store has no limit
    // of its own; the budget bounds it together with everything else.
    ctx = fz_new_context(&alloc, nullptr, FZ_STORE_UNLIMITED);
    if (ctx) {
      fz_set_error_callback(ctx, quiet, nullptr);
      fz_set_warning_callback(ctx, quiet, nullptr);
    }
  }
  OwnContext(const OwnContext&) = delete;
  OwnContext& operator=(const OwnContext&) = delete;
  ~OwnContext() { fz_drop_context(ctx); }
};

ImageToPdfError unreadable(std::string text) { return {ImageToPdfError::Kind::Unreadable, std::move(text), 0, 0}; }
ImageToPdfError pdf_failed(std::string text) { return {ImageToPdfError::Kind::PdfFailed, std::move(text), 0, 0}; }

// What the decoder learnt of the picture from its header.
struct Header {
  int width = 0, height = 0;
  int components = 0;  // colour components, alpha excluded
  int bits = 0;
  std::uint8_t orientation = 0;  // MuPDF's numbering: 0 or 1 upright
  bool jpeg = false;
};

// The image stream of the page, its size in pixels and whether the page
// writer deflates its content.
struct ImageStream {
  small_pdf::Stream stream;
  int width = 0, height = 0;
  bool compress = false;
};

// The 8 bits are fixed: the RGB route makes 8-bit samples, and the JPEG route checks for them
// before it calls this.
small_pdf::Dictionary image_dictionary(int width, int height, std::string_view color_space) {
  namespace sp = small_pdf;
  return {{"Type", sp::Name{"XObject"}},
          {"Subtype", sp::Name{"Image"}},
          {"Width", width},
          {"Height", height},
          {"ColorSpace", sp::Name{std::string(color_space)}},
          {"BitsPerComponent", 8}};
}

// Owns one reference to the image. The context must outlive it, so it is declared after the
// OwnContext.
struct FzImage {
  fz_context* ctx;
  fz_image* image = nullptr;
  ~FzImage() { fz_drop_image(ctx, image); }
};
struct FzPixmap {
  fz_context* ctx;
  fz_pixmap* pixmap = nullptr;
  ~FzPixmap() { fz_drop_pixmap(ctx, pixmap); }
};

// Recognises the format and reads the header without decoding the pixels. The bytes must not be
// empty; the image is handed to out, which drops it.
Result<void, ImageToPdfError> open_image(fz_context* ctx, std::span<const std::uint8_t> bytes, FzImage& out,
                                         Header& header) {
  // The recogniser looks at 8 bytes, so a shorter file is padded with zeros instead of being read
  // past its end.
  unsigned char magic[8] = {};
  std::memcpy(magic, bytes.data(), std::min<std::size_t>(bytes.size(), sizeof(magic)));
  int format = fz_recognize_image_format(ctx, magic);
  if (format == FZ_IMAGE_UNKNOWN) return unexpected(unreadable("the image format could not be determined"));
  fz_buffer* buffer = nullptr;
  // fz_try is built on setjmp: without fz_var the value assigned inside the block could be lost
  // when an exception jumps to fz_always.
  fz_var(buffer);
  fz_try(ctx) {
    buffer = fz_new_buffer_from_copied_data(ctx, bytes.data(), bytes.size());
    out.image = fz_new_image_from_buffer(ctx, buffer);
  }
  // Runs after success as well: the image holds its own reference to the buffer.
  fz_always(ctx) { fz_drop_buffer(ctx, buffer); }
  fz_catch(ctx) { return unexpected(unreadable(fz_caught_message(ctx))); }
  header.width = out.image->w;
  header.height = out.image->h;
  header.components = out.image->n;
  header.bits = out.image->bpc;
  header.jpeg = format == FZ_IMAGE_JPEG;
  fz_try(ctx) { header.orientation = fz_image_orientation(ctx, out.image); }
  // A picture whose orientation cannot be read is shown as stored, not refused.
  fz_catch(ctx) { header.orientation = 0; }
  return {};
}

Result<void, ImageToPdfError> decode(fz_context* ctx, fz_image* image, FzPixmap& out) {
  fz_try(ctx) { out.pixmap = fz_get_pixmap_from_image(ctx, image, nullptr, nullptr, nullptr, nullptr); }
  fz_catch(ctx) { return unexpected(unreadable(fz_caught_message(ctx))); }
  return {};
}

// Whether the bytes of a PNG file hold a chunk of pixel data: a file of a
// header alone decodes to an empty picture without a word.
bool png_without_pixels(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t magic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // Other formats pass as false; true means a PNG in which no pixel data was found.
  if (bytes.size() < 8 || std::memcmp(bytes.data(), magic, 8) != 0) return false;
  std::size_t at = 8;
  // at never passes the end of the bytes, which keeps this unsigned subtraction from wrapping.
  while (bytes.size() - at >= 8) {
    const std::uint32_t length = (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
                                 (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
    // Tested before the length is held against the rest of the file, so a cut-off chunk counts as
    // soon as one byte of its data is there. An empty one does not count and the walk goes on.
    if (std::memcmp(bytes.data() + at + 4, "IDAT", 4) == 0 && length > 0 && bytes.size() - at > 8) return false;
    if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) break;
    if (length > bytes.size() - at - 8) break;
    // Length, type and checksum take 4 bytes each around the data: the 13-byte IHDR at 8 is
    // followed by a chunk at 33.
    at += 12 + std::size_t{length};
    if (at > bytes.size()) break;
  }
  return true;
}

// The memory the library takes to decode the picture: its samples with an
// alpha channel, and their RGB conversion when it has another colour space.
std::uint64_t decoding_bytes(fz_context* ctx, const fz_image* image) {
  const std::uint64_t pixels = std::uint64_t(image->w) * std::uint64_t(image->h);
  // Depths under 8 bits count as one byte a sample. A grey 8-bit picture of 1000 by 500 takes
  // 1,000,000 bytes here and 2,000,000 more for its conversion.
  const std::uint64_t decoded = pixels * (std::uint64_t{image->n} + 1) * std::max(1, image->bpc / 8);
  const bool converted = image->colorspace != fz_device_rgb(ctx);
  return decoded + (converted ? pixels * 4 : 0);
}

struct Rgb {
  int width = 0, height = 0;
  Bytes pixels;  // 3 bytes a pixel, rows top to bottom
};

Rgb flip_x(const Rgb& in) {
  Rgb out{in.width, in.height, Bytes(in.pixels.size())};
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x)
      std::memcpy(&out.pixels[(std::size_t(y) * in.width + (in.width - 1 - x)) * 3],
                  &in.pixels[(std::size_t(y) * in.width + x) * 3], 3);
  return out;
}

// A quarter turn counter-clockwise: the top-right corner becomes the top-left.
Rgb turn_ccw(const Rgb& in) {
  // Width and height change places. The pixel at (x, y) goes to column y of row width - 1 - x, so
  // in a picture 3 wide the corner (2, 0) lands at (0, 0).
  Rgb out{in.height, in.width, Bytes(in.pixels.size())};
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x)
      std::memcpy(&out.pixels[(std::size_t(in.width - 1 - x) * out.width + y) * 3],
                  &in.pixels[(std::size_t(y) * in.width + x) * 3], 3);
  return out;
}

// Values 2 to 4 are one to three quarter turns; 5 to 8 are a mirroring followed by none to three.
// The mirroring has to come first, since swapping the two gives another picture for odd turns. The
// values are not those of the EXIF tag, so a raw tag must not be passed in.
Rgb upright(Rgb rgb, std::uint8_t orientation) {
  if (orientation <= 1 || orientation > 8) return rgb;
  if (orientation >= 5) rgb = flip_x(rgb);
  int turns = (orientation - 1) % 4;
  for (int i = 0; i < turns; ++i) rgb = turn_ccw(rgb);
  return rgb;
}

// 8-bit RGB laid over white, whatever the decoder gave.
Result<Rgb, ImageToPdfError> rgb_over_white(fz_context* ctx, fz_pixmap* pixmap) {
  // Owns the pixmap only if a conversion was made; otherwise rgb borrows the caller's and nothing
  // is dropped here.
  FzPixmap converted{ctx};
  fz_pixmap* rgb = pixmap;
  // Compared by pointer, so RGB with another profile is converted too.
  if (fz_pixmap_colorspace(ctx, pixmap) != fz_device_rgb(ctx)) {
    fz_try(ctx) {
      converted.pixmap = fz_convert_pixmap(ctx, pixmap, fz_device_rgb(ctx), nullptr, nullptr, fz_default_color_params,
                                           1);
    }
    fz_catch(ctx) { return unexpected(unreadable(fz_caught_message(ctx))); }
    rgb = converted.pixmap;
  }
  const int w = fz_pixmap_width(ctx, rgb), h = fz_pixmap_height(ctx, rgb);
  const int n = fz_pixmap_components(ctx, rgb);
  const bool alpha = fz_pixmap_alpha(ctx, rgb) != 0;
  // Rows may be padded, so they are found by the stride and not by w * n.
  const std::ptrdiff_t stride = fz_pixmap_stride(ctx, rgb);
  const unsigned char* samples = fz_pixmap_samples(ctx, rgb);
  Rgb out{w, h, Bytes(std::size_t(w) * h * 3)};
  for (int y = 0; y < h; ++y) {
    const unsigned char* row = samples + y * stride;
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = row + std::size_t(x) * n;
      // A colour of 64 with an alpha of 128 gives 64 + 255 - 128 = 191. The min catches a colour
      // that exceeds its alpha, which would not fit a byte.
      for (int c = 0; c < 3; ++c) {
        // The decoder's alpha is premultiplied: c' = c a / 255, so
        // (c a + (255 - a) 255) / 255 is c' + 255 - a.
        int value = alpha ? std::min(255, p[c] + 255 - p[3]) : p[c];
        out.pixels[(std::size_t(y) * w + x) * 3 + c] = static_cast<std::uint8_t>(value);
      }
    }
  }
  return out;
}

Result<ImageStream, ImageToPdfError> pixel_image_stream(fz_context* ctx, fz_image* image, std::uint8_t orientation) {
  FzPixmap decoded{ctx};
  if (auto ok = decode(ctx, image, decoded); !ok) return unexpected(ok.error());
  auto rgb = rgb_over_white(ctx, decoded.pixmap);
  if (!rgb) return unexpected(rgb.error());
  Rgb turned = upright(std::move(*rgb), orientation);
  // The size is taken after turning, since an odd number of quarter turns swaps the sides.
  return ImageStream{
      small_pdf::make_stream(image_dictionary(turned.width, turned.height, "DeviceRGB"), std::move(turned.pixels)),
      turned.width, turned.height, true};
}

// Takes upright pictures only, because the file's bytes are embedded as they are and cannot be
// turned here.
Result<ImageStream, ImageToPdfError> jpeg_image_stream(fz_context* ctx, fz_image* image, const Header& header,
                                                       std::span<const std::uint8_t> bytes) {
  // Decoded once, only to be sure it decodes.
  FzPixmap decoded{ctx};
  if (auto ok = decode(ctx, image, decoded); !ok) return unexpected(ok.error());
  // A JPEG of four components, for example, goes in as converted pixels. The orientation passed is
  // 0 because the caller sends only upright pictures this way.
  if (header.bits != 8 || (header.components != 1 && header.components != 3)) return pixel_image_stream(ctx, image, 0);
  small_pdf::Dictionary dictionary = image_dictionary(header.width, header.height,
                                                      header.components == 1 ? "DeviceGray" : "DeviceRGB");
  dictionary.set("Filter", small_pdf::Name{"DCTDecode"});
  // Not to be deflated: the data is already compressed, and DCTDecode is the one filter named.
  return ImageStream{small_pdf::make_stream(std::move(dictionary), Bytes(bytes.begin(), bytes.end())), header.width,
                     header.height, false};
}

// One page of the picture at full size: objects 1 (the picture), 2 (the page
// tree, reserved before the page that names it), 3 (the page's content),
// 4 (the page), 5 (the catalog) and 6 (the information dictionary).
Result<Bytes, ImageToPdfError> write_image_pdf(ImageStream image, float width, float height) {
  namespace sp = small_pdf;
  if (image.compress)
    if (auto compressed = sp::compress_stream(image.stream); !compressed)
      return unexpected(pdf_failed(std::move(compressed.error())));
  sp::Document doc("1.5");
  const sp::Reference picture = doc.add(std::move(image.stream));
  const std::uint64_t pages = doc.reserve();
  // An image fills the unit square of PDF space, so the matrix stretches it to the page: for 600
  // by 400 it is [600 0 0 400 0 0]. The name Im0 must match the one in the page's resources.
  const sp::Reference content = doc.add(
      sp::make_stream({}, "q " + sp::real_text(width) + " 0 0 " + sp::real_text(height) + " 0 0 cm /Im0 Do Q"));
  const sp::Reference page = doc.add(
      sp::Dictionary{{"Type", sp::Name{"Page"}},
                     {"Parent", sp::Reference{pages}},
                     {"MediaBox", sp::Array{0, 0, width, height}},
                     {"Resources", sp::Dictionary{{"XObject", sp::Dictionary{{"Im0", picture}}}}},
                     {"Contents", content}});
  // Fills the number reserved above, which the page and the catalog both refer to.
  doc.store_at(pages, sp::Dictionary{{"Type", sp::Name{"Pages"}}, {"Kids", sp::Array{page}}, {"Count", 1}});
  doc.trailer().set("Root", doc.add(sp::Dictionary{{"Type", sp::Name{"Catalog"}}, {"Pages", sp::Reference{pages}}}));
  doc.trailer().set("Info", doc.add(sp::Dictionary{{"Producer", sp::Text{"Tolvarine"}}}));
  auto file = doc.save();
  if (!file) return unexpected(pdf_failed(std::move(file.error())));
  return std::move(*file);
}

}  // namespace

std::string image_to_pdf_error_text(const ImageToPdfError& error) {
  switch (error.kind) {
    case ImageToPdfError::Kind::Empty: return "That file is empty";
    case ImageToPdfError::Kind::Unreadable: return "That image could not be read (" + error.text + ")";
    case ImageToPdfError::Kind::TooLarge:
      return "That image is too large to open (" + std::to_string(error.width) + "x" + std::to_string(error.height) +
             " pixels)";
    case ImageToPdfError::Kind::PdfFailed: return "That image could not be turned into a PDF (" + error.text + ")";
  }
  // Reached only by a value outside the enumeration; with no default case, compilers can warn
  // about a kind that has no text.
  return {};
}

Result<std::vector<std::uint8_t>, ImageToPdfError> image_file_to_pdf(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return unexpected(ImageToPdfError{ImageToPdfError::Kind::Empty, {}, 0, 0});
  // Declared before the image, so that it is destroyed last: dropping the image still needs the
  // context.
  OwnContext own;
  if (!own.ctx) return unexpected(pdf_failed("the PDF library could not set itself up"));
  fz_context* ctx = own.ctx;
  FzImage image{ctx};
  Header header;
  if (auto opened = open_image(ctx, bytes, image, header); !opened) return unexpected(opened.error());
  // Has to precede the size test, where a negative side cast to unsigned would turn into a huge
  // number.
  if (header.width <= 0 || header.height <= 0)
    return unexpected(
        unreadable("it has no area (" + std::to_string(header.width) + "x" + std::to_string(header.height) + ")"));
  // Told before any pixel is decoded: a picture the memory cannot hold fails
  // at once instead of after seconds of decoding.
  if (std::uint64_t(header.width) * std::uint64_t(header.height) > kMaxPicturePixels ||
      decoding_bytes(ctx, image.image) > kMaxPictureMemory)
    return unexpected(ImageToPdfError{
        ImageToPdfError::Kind::TooLarge, {}, std::uint32_t(header.width), std::uint32_t(header.height)});
  if (png_without_pixels(bytes)) return unexpected(unreadable("it has a header but no pixel data"));
  bool turned = header.orientation > 1;
  auto stream = header.jpeg && !turned ? jpeg_image_stream(ctx, image.image, header, bytes)
                                       : pixel_image_stream(ctx, image.image, header.orientation);
  if (!stream) return unexpected(stream.error());
  // One pixel becomes one point until the longer side passes the limit. Beyond it only the page
  // shrinks, with both sides scaled alike, and the picture keeps all its pixels. The floor of 1
  // keeps a very thin picture from giving a page with almost no extent.
  float width = static_cast<float>(stream->width), height = static_cast<float>(stream->height);
  float larger = std::max(width, height);
  if (larger > kMaxPicturePageSide) {
    width = std::max(1.0f, width * (kMaxPicturePageSide / larger));
    height = std::max(1.0f, height * (kMaxPicturePageSide / larger));
  }
  return write_image_pdf(std::move(*stream), width, height);
}

}  // namespace tolvarine::render
